#include "systems/core/serialization/dataobject.h"

#include <algorithm>
#include <utility>

namespace
{
// Builds deep copies of the source's children below target, walking with an explicit stack so a
// deep tree cannot exhaust the call stack.
void copyChildrenInto(const DataObject& source, DataObject& target)
{
    std::vector<std::pair<const DataObject*, DataObject*>> pending{{&source, &target}};
    while (!pending.empty())
    {
        auto [from, to] = pending.back();
        pending.pop_back();
        for (const DataObject* child : from->children)
        {
            DataObject* copy = new DataObject();
            copy->name = child->name;
            copy->attributes = child->attributes;
            copy->attributeHashing = child->attributeHashing;
            copy->version = child->version;
            copy->parent = to;
            to->children.push_back(copy);
            pending.emplace_back(child, copy);
        }
    }
}
} // namespace

DataObject::DataObject() = default;

DataObject::DataObject(bool hashing) : attributeHashing(hashing) {}

DataObject::DataObject(const DataObject& other)
    : name(other.name), attributes(other.attributes), attributeHashing(other.attributeHashing),
      version(other.version)
{
    copyChildrenInto(other, *this);
}

DataObject& DataObject::operator=(const DataObject& other)
{
    if (&other == this)
    {
        return *this;
    }
    // Copied before the old children go, since the source may be one of them.
    DataObject copy(other);
    free();
    name = std::move(copy.name);
    attributes = std::move(copy.attributes);
    attributeHashing = copy.attributeHashing;
    children = std::move(copy.children);
    copy.children.clear();
    for (DataObject* child : children)
    {
        child->parent = this;
    }
    return *this;
}

DataObject::~DataObject()
{
    free();
}

// [SECTION] Tree

void DataObject::free()
{
    // Grandchildren move up into this list before their parent goes, so deleting a deep tree
    // does not recurse and needs no list of its own.
    while (!children.empty())
    {
        DataObject* child = children.back();
        children.pop_back();
        children.insert(children.end(), child->children.begin(), child->children.end());
        child->children.clear();
        delete child;
    }
}

void DataObject::clearChildren()
{
    free();
}

void DataObject::clearAttributes()
{
    attributes.clear();
    attributeHashing = false;
}

DataObject& DataObject::createChild()
{
    DataObject* child = new DataObject(attributeHashing);
    child->parent = this;
    children.push_back(child);
    return *child;
}

bool DataObject::addChild(DataObject* child)
{
    if (child == nullptr)
    {
        return false;
    }
    // Adopting this element or an ancestor would make the tree a cycle.
    for (const DataObject* up = this; up != nullptr; up = up->parent)
    {
        if (up == child)
        {
            return false;
        }
    }
    if (child->attributeHashing != attributeHashing)
    {
        if (child->attributeHashing)
        {
            return false;
        }
        child->enableAttributeHashing();
    }
    if (std::find(children.begin(), children.end(), child) != children.end())
    {
        return false;
    }
    if (child->parent != nullptr)
    {
        child->detachFromParent();
    }
    child->parent = this;
    children.push_back(child);
    return true;
}

void DataObject::detachFromParent()
{
    if (parent != nullptr)
    {
        auto& siblings = parent->children;
        auto found = std::find(siblings.begin(), siblings.end(), this);
        if (found != siblings.end())
        {
            siblings.erase(found);
        }
    }
    parent = nullptr;
}

bool DataObject::removeChild(DataObject* child)
{
    auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end())
    {
        return false;
    }
    children.erase(found);
    child->parent = nullptr;
    return true;
}

// [SECTION] Attributes

std::string DataObject::hashKey(const std::string& key)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : key)
    {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return std::to_string(hash);
}

std::string DataObject::transformKey(const std::string& key) const
{
    return attributeHashing ? hashKey(key) : key;
}

void DataObject::set(const std::string& key, const std::string& value)
{
    attributes.insert_or_assign(transformKey(key), value);
}

std::string DataObject::get(const std::string& key, const std::string& defaultValue) const
{
    auto found = attributes.find(transformKey(key));
    return found != attributes.end() ? found->second : defaultValue;
}

bool DataObject::exists(const std::string& key) const
{
    return attributes.find(transformKey(key)) != attributes.end();
}

void DataObject::remove(const std::string& key)
{
    attributes.erase(transformKey(key));
}

void DataObject::enableAttributeHashing()
{
    std::vector<DataObject*> pending{this};
    while (!pending.empty())
    {
        DataObject* element = pending.back();
        pending.pop_back();
        if (!element->attributeHashing)
        {
            std::map<std::string, std::string> former;
            former.swap(element->attributes);
            element->attributeHashing = true;
            for (auto& [key, value] : former)
            {
                element->set(key, value);
            }
        }
        pending.insert(pending.end(), element->children.begin(), element->children.end());
    }
}

void DataObject::storeParsed(std::string& key, std::string& value, bool transform)
{
    if (transform && attributeHashing)
    {
        attributes.insert_or_assign(hashKey(key), std::move(value));
    }
    else if (attributes.empty() || attributes.rbegin()->first < key)
    {
        // Copied, not moved: the node gets a string of the exact size and the reader's buffers
        // keep their capacity for the next attribute.
        attributes.emplace_hint(attributes.end(), key, value);
    }
    else
    {
        attributes.insert_or_assign(std::move(key), std::move(value));
    }
    key.clear();
    value.clear();
}

void DataObject::adoptParsed(DataObject& parsed, bool rootNamed)
{
    if (rootNamed)
    {
        name = std::move(parsed.name);
        line = parsed.line;
        parent = nullptr;
    }
    if (attributes.empty())
    {
        attributes = std::move(parsed.attributes);
    }
    else
    {
        for (auto& [key, value] : parsed.attributes)
        {
            attributes.insert_or_assign(key, std::move(value));
        }
    }
    for (DataObject* child : parsed.children)
    {
        child->parent = this;
        children.push_back(child);
    }
    parsed.children.clear();
}
