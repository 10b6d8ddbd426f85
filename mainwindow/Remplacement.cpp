#include "mainwindow/Remplacement.h"

namespace Remplacement {

std::optional<QString> remplacer(const Demande &, Bilan &)
{
    return std::nullopt;
}

void termine(bool, Bilan &)
{
}

} // namespace Remplacement
