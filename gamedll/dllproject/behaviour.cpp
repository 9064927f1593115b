// The bodies of Behaviour's slots: only Update has one.

#include "dllbinding.h"
#include "dllbodies.h"
#include "linkaccess.h"

#include "vesperengines/behaviour.h"

void Behaviour_Update(Behaviour* behaviour)
{
    // Reaches the owner through the link table and leaves it: the base class has nothing to do.
    linkaccess::ComponentGetGameObject(LinkTable(), behaviour);
}
