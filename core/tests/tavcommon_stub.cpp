// A TavCommon that offers its frame and one export only.
#include "common/mDllMain.h"

namespace TavAbi {

TavString TavGetPath(TavString) noexcept
{
    return mDllMain::guarded<TavString>(nullptr, [] { return mDllMain::toTav(QStringLiteral("stub")); });
}

} // namespace TavAbi
