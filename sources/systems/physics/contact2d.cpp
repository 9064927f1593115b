/*
 * Hands out reset contact records and blanks those that refer to a given collider.
 */
#include "systems/physics/contact2d.h"

Contact2D* ContactSet2D::AddContact()
{
    Contact2D* contact = ContactRecords::Next(contacts, count);
    *contact = Contact2D();
    return contact;
}

void ContactSet2D::ForgetCollider(const Collider2D* collider)
{
    for (std::uint32_t i = 0; i < count; ++i)
    {
        Contact2D& contact = contacts[i];
        if (contact.firstCollider == collider || contact.secondCollider == collider)
        {
            // The record stays in place, so count and the other indices hold.
            contact.firstCollider = nullptr;
            contact.secondCollider = nullptr;
        }
    }
}
