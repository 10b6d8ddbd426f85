// Registry values, in the per-user registry store.
#include "common/mDllMain.h"
#include "platform/Registry.h"

using namespace mDllMain;

namespace {
// Type 0 stands for "not given" and becomes 1; any other number, say 4, is passed on unchanged,
// while the value still travels as text.
constexpr uint32_t kStringValue = 1;
} // namespace

namespace TavAbi {

int32_t TavSetRegString(uint32_t root, TavString subKey, TavString valueName, uint32_t type, TavString value) noexcept
{
    return guarded<int32_t>(Registry::kWriteFault, [&] {
        return Registry::setValue(root, fromTav(subKey), fromTav(valueName), type == 0 ? kStringValue : type,
                                  fromTav(value));
    });
}

int32_t TavDelRegVal(uint32_t root, TavString subKey, TavString valueName) noexcept
{
    // If the body throws, guarded() answers kWriteFault and leaves the details in the thread's
    // record.
    return guarded<int32_t>(Registry::kWriteFault,
                            [&] { return Registry::deleteValue(root, fromTav(subKey), fromTav(valueName)); });
}

} // namespace TavAbi
