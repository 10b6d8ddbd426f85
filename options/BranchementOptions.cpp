#include "options/BranchementOptions.h"

#include "core/NeighbourServices.h"
#include "options/DonneesInternet.h"
#include "options/VersionMessage.h"

void brancheOptions()
{
    litHotesDonneesMarche();
    neighbourServices.checkVersion = [] { checkVersion(); };
    neighbourServices.checkMessage = [] { checkMessage(); };
    neighbourServices.ExtraireValeurPage = [](const QString &path, const QString &address) {
        return ExtraireValeurPage(path, address);
    };
}
