/*
 * Locates a map's files, and reads and writes its table of department labels. Saving and loading
 * go through the fields one by one in the same order, so a change to one needs the same change in
 * the other. A load checks the version first and each position as it comes; a VbError raised on
 * the way goes to GLFileErrors, and the caller still gets "".
 */
#include "references/CarteData.h"

#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "core/mTavCommon.h"
#include "platform/BinaryIO.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "references/References.h"
#include "store/FichierCarte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

QString nomDepartementCarte(const tDepartementCarte &d)
{
    // A field holding "Ain" followed by NULs gives "Ain", and one without a NUL is taken whole. A
    // NUL in first place gives "", which CalculeParts takes as no label.
    const QString nom = d.nom.value();
    return trimBlanks(nom.left(nom.indexOf(QChar(u'\0')) < 0 ? nom.size() : nom.indexOf(QChar(u'\0'))));
}

QString fichierCarte(const QString &name, const QString &extension)
{
    const QString nom = trimBlanks(name);
    if (!nomCarteAdmis(nom))
        return {};
    // The folder outranks the spelling: an accent-free file in the first folder wins over an exact
    // match in the next. The accent-free form must be tried because sauveDataCarte writes under
    // it.
    for (const QString &dossier : dossiersCartes()) {
        for (const QString &candidat : {nom, StringSansAccent(nom)}) {
            const QString chemin = dossier + QLatin1Char('/') + candidat + extension;
            if (QFileInfo(chemin).isFile())
                return chemin;
        }
    }
    return {};
}

bool sauveDataCarte(const QString &nomCarte, const TableCarte &table)
{
    const QString dossier = Paths::userDataFolder() + QStringLiteral("/cartes");
    const QString chemin = dossier + QLatin1Char('/') + StringSansAccent(trimBlanks(nomCarte)) + QStringLiteral(".dat");
    auto echec = [&] {
        OrvMesgBox(Msg(840) + QStringLiteral("\r\n") + Msg(841, chemin), 0, Msg(2));
        return false;
    };
    if (!nomCarteAdmis(nomCarte) || !QDir().mkpath(dossier))
        return echec();
    if (QFileInfo::exists(chemin)) {
        // QFile::copy refuses to overwrite, so the older backup has to go first.
        QFile::remove(chemin + QStringLiteral(".bak"));
        QFile::copy(chemin, chemin + QStringLiteral(".bak"));
    }
    // Written whole beside the old file and renamed over it: a failure never
    // leaves half a map.
    QSaveFile file(chemin);
    if (!file.open(QIODevice::WriteOnly))
        return echec();
    BinaryWriter out(file);
    out.writeFixedText(QStringLiteral("4.4"), 5);
    out.writeFixedText(nomCarte, 30);
    for (const tDepartementCarte &d : table) {
        out.writeFixedText(d.nom.value(), 30);
        out.writeSingle(d.left);
        out.writeSingle(d.top);
        out.writeInteger(d.fond);
        out.writeLong(d.couleur);
    }
    // Errors met while writing surface here: commit then fails and the existing map stays in
    // place.
    if (!file.commit())
        return echec();
    return true;
}

namespace {

// A label sits in the map window: a position that is not a number, or one
// beyond the largest 16-bit pixel coordinate (in twips), comes from a
// damaged file and would place the label nowhere.
constexpr float kPositionCarteMax = 32767.0F * 15;

float positionLue(BinaryReader &in, const char *champ, qint64 offset)
{
    const float valeur = in.readSingle();
    // A NaN compares false with any limit, so it needs its own test beside the limit of 491505.
    if (!std::isfinite(valeur) || std::fabs(valeur) > kPositionCarteMax)
        throw VbError(VbErr::kInvalidPropertyValue,
                      Msg(898, QString::fromLatin1(champ) + QStringLiteral(" = ") + QString::number(valeur),
                          QString::number(offset)));
    return valeur;
}

} // namespace

QString chargeDataCarte(const QString &file, bool nameOnly, TableCarte &table)
{
    if (nameOnly)
        return LireNomCarte(file);
    try {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw VbError(QFileInfo::exists(file) ? VbErr::kPathFileAccess : VbErr::kFileNotFound);
        BinaryReader in(f);
        const QString version = trimBlanks(in.readFixedText(5));
        static const QStringList lues = {QStringLiteral("4.0"), QStringLiteral("4.1"), QStringLiteral("4.2"),
                                         QStringLiteral("4.3"), QStringLiteral("4.4")};
        if (!lues.contains(version)) {
            Modal::msgBox(Msg(65, file), Modal::Exclamation, Msg(2));
            return {};
        }
        in.readFixedText(30);
        for (int n = 1; n <= kNbDepartements; ++n) {
            // Serves the error text alone: entry 2 starts at 35 + 44 = 79, so its left is at byte
            // 109 and its top at 113.
            const qint64 debut = 35 + static_cast<qint64>(kTailleEnregistrementCarte) * (n - 1);
            const QString nom = in.readFixedText(30);
            // Both positions are checked before the table is touched, so a bad one leaves entry n
            // as it was; the entries before it already hold new values.
            const float left = positionLue(in, "left", debut + 30);
            const float top = positionLue(in, "top", debut + 34);
            tDepartementCarte &d = table[n];
            d.nom = nom;
            d.left = left;
            d.top = top;
            d.fond = in.readInteger();
            d.couleur = in.readLong();
        }
    } catch (const VbError &e) {
        GLFileErrors(e, file);
    }
    return {};
}
