/*
 * Turns a parsed data tree into a BankFile and back. The root decides the kind: Strings maps event
 * paths to ids, while Bank, at version 1, holds events with their parameters and layers. Reading
 * is strict: the first problem ends it with false and a text in reason, and the bank may then be
 * half filled, so callers must not use it. WriteBank uses the same element and key names as the
 * readers, so a change on one side needs the other too.
 */
#include "systems/audio/bankfile.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/dataobject.h"

#include <charconv>
#include <cmath>
#include <set>

namespace
{
// A missing key takes the fallback and succeeds, while a key that is present has to hold a whole,
// finite number. "1.5" passes; an empty text, "1.5x" and "inf" fail. from_chars ignores the
// locale, so the decimal sign is a point everywhere.
bool ReadFloat(const DataObject& element, const char* key, float fallback, float& value)
{
    if (!element.exists(key))
    {
        value = fallback;
        return true;
    }
    const std::string text = element.get(key, "");
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// Follows the rules of ReadFloat for whole numbers: "12.0" fails because reading stops at the
// point, and a number too large for int fails too.
bool ReadInt(const DataObject& element, const char* key, int fallback, int& value)
{
    if (!element.exists(key))
    {
        value = fallback;
        return true;
    }
    const std::string text = element.get(key, "");
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

// A missing flag is false. Only 0 and 1 are accepted, and value stays untouched on failure.
bool ReadFlag(const DataObject& element, const char* key, bool& value)
{
    int number = 0;
    if (!ReadInt(element, key, 0, number) || (number != 0 && number != 1))
        return false;
    value = number == 1;
    return true;
}

std::string FloatText(float value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

bool ReadEvent(const DataObject& element, BankEvent& event, std::string& reason)
{
    event.id = element.get("id", "");
    // The comma operator stores the reason first and then returns false; the same form is used
    // throughout.
    if (event.id.empty())
        return reason = "an event has no id", false;
    if (!ReadInt(element, "fadeOut", 0, event.fadeOutMs) || event.fadeOutMs < 0 ||
        !ReadFlag(element, "spatial", event.spatial))
        return reason = "event " + event.id + " has a bad fadeOut or spatial", false;
    // Parameters are read in a pass of their own before the layers, so a layer may name a
    // parameter that stands after it in the element.
    for (const DataObject* child : element.getChildren())
        if (child->name == "parameter")
        {
            BankParameter parameter;
            parameter.name = child->get("name", "");
            // The order matters, since default falls back to the minimum just read. With min 0,
            // max 10 and no default, the default is 0. With min 5 and no max, the maximum is 1 and
            // the parameter is refused.
            if (parameter.name.empty() || !ReadFloat(*child, "min", 0.0f, parameter.minimum) ||
                !ReadFloat(*child, "max", 1.0f, parameter.maximum) ||
                !ReadFloat(*child, "default", parameter.minimum, parameter.defaultValue) ||
                !(parameter.minimum < parameter.maximum) || parameter.defaultValue < parameter.minimum ||
                parameter.defaultValue > parameter.maximum)
                return reason = "event " + event.id + " has a bad parameter", false;
            for (const BankParameter& other : event.parameters)
                if (other.name == parameter.name)
                    return reason = "event " + event.id + " names parameter " + parameter.name + " twice", false;
            event.parameters.push_back(parameter);
        }
    for (const DataObject* child : element.getChildren())
        if (child->name == "layer")
        {
            BankLayer layer;
            layer.file = child->get("file", "");
            layer.parameter = child->get("parameter", "");
            // The path is checked while reading, so a bank with a bad one is refused as a whole.
            if (!IsSafeDataPath(layer.file))
                return reason = "event " + event.id + " has a layer file outside data/", false;
            if (!ReadFloat(*child, "volume", 1.0f, layer.volume) || layer.volume < 0.0f ||
                !ReadFlag(*child, "loop", layer.loop) || !ReadFlag(*child, "stream", layer.stream))
                return reason = "event " + event.id + " has a bad layer", false;
            // A layer without a parameter needs no match.
            bool known = layer.parameter.empty();
            for (const BankParameter& parameter : event.parameters)
                known = known || parameter.name == layer.parameter;
            if (!known)
                return reason = "event " + event.id + " has a layer with an unknown parameter", false;
            event.layers.push_back(layer);
        }
    return true;
}
} // namespace

bool ReadBank(const DataObject& root, BankFile& bank, std::string& reason)
{
    // Starts from an empty bank, so nothing from an earlier read is mixed in.
    bank = BankFile();
    if (root.name == "Strings")
    {
        bank.isStrings = true;
        for (const DataObject* child : root.getChildren())
            if (child->name == "path")
            {
                const std::string id = child->get("id", "");
                const std::string value = child->get("value", "");
                if (id.empty() || value.empty())
                    return reason = "a path has no id or value", false;
                // The path is the key, so one id may have several paths but a path leads to one
                // id.
                if (!bank.paths.emplace(value, id).second)
                    return reason = "path " + value + " is listed twice", false;
            }
        return true;
    }
    if (root.name != "Bank")
        return reason = "the root is neither Bank nor Strings", false;
    int version = 0;
    // A missing version reads as 0 and is refused too.
    if (!ReadInt(root, "version", 0, version) || version != 1)
        return reason = "the bank version is not 1", false;
    for (const DataObject* child : root.getChildren())
        if (child->name == "event")
        {
            BankEvent event;
            if (!ReadEvent(*child, event, reason))
                return false;
            // Copied because the event, and its id with it, is moved away in the next statement,
            // while the id is still needed as key and for the message.
            const std::string id = event.id;
            if (!bank.events.emplace(id, std::move(event)).second)
                return reason = "event " + id + " is listed twice", false;
        }
    return true;
}

void WriteBank(const BankFile& bank, DataObject& root)
{
    root.free();
    if (bank.isStrings)
    {
        root.name = "Strings";
        for (const auto& [value, id] : bank.paths)
        {
            DataObject& path = root.createChild();
            path.name = "path";
            path.set("id", id);
            path.set("value", value);
        }
        return;
    }
    root.name = "Bank";
    root.set("version", "1");
    for (const auto& [id, event] : bank.events)
    {
        DataObject& element = root.createChild();
        element.name = "event";
        element.set("id", id);
        element.set("fadeOut", std::to_string(event.fadeOutMs));
        element.set("spatial", event.spatial ? "1" : "0");
        for (const BankParameter& parameter : event.parameters)
        {
            DataObject& child = element.createChild();
            child.name = "parameter";
            child.set("name", parameter.name);
            child.set("min", FloatText(parameter.minimum));
            child.set("max", FloatText(parameter.maximum));
            child.set("default", FloatText(parameter.defaultValue));
        }
        for (const BankLayer& layer : event.layers)
        {
            DataObject& child = element.createChild();
            child.name = "layer";
            child.set("file", layer.file);
            child.set("volume", FloatText(layer.volume));
            child.set("loop", layer.loop ? "1" : "0");
            child.set("stream", layer.stream ? "1" : "0");
            // Left out when empty, which the reader takes as a layer without a parameter.
            if (!layer.parameter.empty())
                child.set("parameter", layer.parameter);
        }
    }
}
