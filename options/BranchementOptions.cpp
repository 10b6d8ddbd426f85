#include "options/BranchementOptions.h"

#include "core/NeighbourServices.h"
#include "options/DonneesInternet.h"
#include "options/VersionMessage.h"

void brancheOptions()
{
    litHotesDonneesMarche();
    // An entry already filled in (by a test standing in for it) is kept.
    NeighbourServices &n = neighbourServices;
    if (!n.checkVersion)
        n.checkVersion = [] { checkVersion(); };
    if (!n.checkMessage)
        n.checkMessage = [] { checkMessage(); };
    if (!n.ExtraireValeurPage)
        n.ExtraireValeurPage = [](const QString &path, const QString &address) {
            return ExtraireValeurPage(path, address);
        };
}
