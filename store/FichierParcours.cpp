#include "store/FichierParcours.h"

#include "core/GLError.h"
#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/BinaryIO.h"
#include "platform/Cp1252.h"
#include "platform/Paths.h"
#include "store/EcritureFichier.h"
#include "store/FichierCarte.h"
#include "store/MainWindowLink.h"
#include "store/Sauvegarde.h"
#include "store/Tables.h"
#include "store/VersionProgramme.h"
#include "store/dataBase.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

namespace {

const QString kNomFichier = QStringLiteral("parcours.dat");
// The reserved block before the tanks: 304 bytes from version 4.4 on.
constexpr int kReserveAncien = 300;
constexpr int kReserve44 = 304;

// ---------------------------------------------------------------------------
// Writing

void ecritCompte(BinaryWriter &out, const QByteArray &bytes)
{
    QByteArray length(2, Qt::Uninitialized);
    qToLittleEndian(static_cast<int16_t>(bytes.size()), length.data());
    out.writeBytes(length);
    out.writeBytes(bytes);
}

// A usage-log string: trimmed, then scrambled; the count is its length.
void ecritChaineJournal(BinaryWriter &out, const QString &text)
{
    ecritCompte(out, crypterOctets(Cp1252::encode(trimBlanks(text)), -1));
}

template <typename Table, typename Body>
void ecritTableFixe(BinaryWriter &out, int16_t nextId, const Table &table, int16_t count, Body &&record)
{
    out.writeInteger(nextId);
    out.writeInteger(count);
    for (int slot = Table::lbound(); slot <= Table::ubound(); ++slot) {
        if (!table[slot].nom.isBlank())
            record(table[slot]);
    }
}

int32_t secondesEcoulees(OleDate since)
{
    if (since == 0)
        return 0;
    const qint64 s = Ole::toDateTime(since).secsTo(Ole::toDateTime(Ole::now()));
    return static_cast<int32_t>(std::clamp<qint64>(s, 0, INT32_MAX));
}

void ecritSections(BinaryWriter &out)
{
    out.writeFixedText(versionFichiers(), 5);

    auto libelle20 = [&](const tLibelle20 &e) {
        out.writeInteger(e.id);
        out.writeFixedText(e.nom, 20);
    };
    ecritTableFixe(out, GLProchainIdTypeParcours, GLLesTypesParcours, NombreTypesParcours(), libelle20);
    ecritTableFixe(out, GLProchainIdCarburant, GLLesCarburants, NombreCarburants(), libelle20);
    out.writeBytes(QByteArray(8, '\0'));
    ecritTableFixe(out, GLProchainIdPays, GLLesPays, NombrePays(), [&](const tPays &p) {
        out.writeInteger(p.id);
        out.writeFixedText(p.nom, 30);
    });
    ecritTableFixe(out, GLProchainIdMonnaie, GLLesMonnaies, NombreMonnaies(), [&](const tMonnaie &m) {
        out.writeInteger(m.id);
        out.writeFixedText(m.nom, 20);
        out.writeFixedText(m.url, 100);
        out.writeFixedText(m.code, 3);
    });

    // The count written is always the number of records that follow it plus
    // one, so a gap left in memory cannot make the reader take the next
    // section for a record.
    int16_t villes = 0;
    for (int row = 1; row <= GLNbVilles - 1; ++row)
        villes += GLLesVilles[row].nom.isBlank() ? 0 : 1;
    out.writeInteger(GLProchainIdVille);
    out.writeInteger(static_cast<int16_t>(villes + 1));
    for (int row = 1; row <= GLNbVilles - 1; ++row) {
        const tVille &v = GLLesVilles[row];
        if (v.nom.isBlank())
            continue;
        out.writeInteger(v.departement);
        out.writeInteger(static_cast<int16_t>(v.id));
        out.writeFixedText(v.nom, 30);
        out.writeInteger(v.idPays);
    }
    int16_t natures = 0;
    for (int row = 1; row <= GLNbEntretiens - 1; ++row)
        natures += GLLesEntretiens[row].libelle.isBlank() ? 0 : 1;
    out.writeInteger(GLProchainIdEntretien);
    out.writeInteger(static_cast<int16_t>(natures + 1));
    for (int row = 1; row <= GLNbEntretiens - 1; ++row) {
        const tLibelle30 &e = GLLesEntretiens[row];
        if (e.libelle.isBlank())
            continue;
        out.writeInteger(e.id);
        out.writeFixedText(e.libelle, 30);
    }

    out.writeBytes(QByteArray(kReserve44, ' '));
    out.writeInteger(0);

    ecritTableFixe(out, GLProchainIdCuve, GLLesCuves, NombreCuves(), [&](const tCuve &c) {
        out.writeInteger(c.id);
        out.writeFixedText(c.nom, 30);
        out.writeInteger(c.idCarburant);
        out.writeLong(c.capacite);
        out.writeLong(c.niveauAlerte);
        out.writeLong(c.niveau);
    });

    out.writeInteger(GLNbOperationsCuve);
    for (int i = 0; i < GLNbOperationsCuve; ++i) {
        const tOperationCuve &o = GLLesOperationsCuve[i];
        ecritCompte(out, Cp1252::encode(o.commentaire.trimmed()));
        out.writeInteger(o.idCuve);
        out.writeDate(o.dateOperation);
        out.writeSingle(o.quantite);
        out.writeSingle(o.montant);
        out.writeSingle(o.prixUnitaire);
        out.writeFixedText(o.pieceJointe, 260);
        out.writeLong(o.niveau);
    }

    out.writeInteger(GLNbOuvertures);
    for (int i = 1; i <= GLNbOuvertures; ++i) {
        const tJournalOuverture &j = GLLesOuvertures[i];
        ecritChaineJournal(out, j.ordinateur);
        ecritChaineJournal(out, j.utilisateur);
        ecritChaineJournal(out, j.fichier);
        out.writeLong(j.nbOuvertures);
        // The current opening is stored with its time so far; memory keeps
        // the stored seconds so that each second is counted once.
        int32_t secondes = j.secondes;
        if (i == GLOuvertureCourante)
            secondes =
                static_cast<int32_t>(std::min<qint64>(qint64(secondes) + secondesEcoulees(GLDebutSession), INT32_MAX));
        out.writeLong(secondes);
        out.writeDate(j.derniereOuverture);
    }
}

// ---------------------------------------------------------------------------
// Reading

// The version field up to its first NUL, without blanks.
QString versionLue(const QString &field)
{
    const qsizetype nul = field.indexOf(QChar(0));
    return trimBlanks(nul < 0 ? field : field.left(nul));
}

// The version becomes part of a file name: keep it to harmless characters.
QString versionPourNomDeFichier(const QString &version)
{
    QString out;
    for (const QChar c : version)
        out += c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return out;
}

// What a missing or empty file reads as: every list empty, so the defaults
// are built and written as for a fresh file.
QByteArray contenuVide()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryWriter out(buffer);
    out.writeFixedText(QString(), 5);
    for (int i = 0; i < 4; ++i)
        out.writeInteger(0);
    out.writeBytes(QByteArray(8, '\0'));
    for (int i = 0; i < 4; ++i)
        out.writeInteger(0);
    for (int i = 0; i < 2; ++i) {
        out.writeInteger(1);
        out.writeInteger(1);
    }
    out.writeBytes(QByteArray(kReserveAncien, ' '));
    out.writeInteger(0);
    out.writeInteger(1);
    out.writeInteger(0);
    out.writeInteger(0);
    return bytes;
}

QByteArray litCompte(BinaryReader &in)
{
    const auto length = qFromLittleEndian<quint16>(in.readBytes(2).constData());
    return in.readBytes(length);
}

void copieVersion(const QByteArray &contenu, const QString &version)
{
    const QString copie = CheminEcritureParcours() + QLatin1Char('.') + versionPourNomDeFichier(version);
    QFile::remove(copie);
    QSaveFile file(copie);
    ouvreEnEcriture(file);
    BinaryWriter(file).writeBytes(contenu);
    termineEcriture(file);
}

void lisSections(bool &versionChangee, bool &grillePreparee)
{
    EffaceTypesParcours();
    EffaceCarburants();
    EffacePays();
    EffaceMonnaies();
    EffaceCuves();

    QByteArray contenu;
    const QString chemin = CheminLectureParcours();
    if (QFileInfo::exists(chemin)) {
        QFile file(chemin);
        if (!file.open(QIODevice::ReadOnly))
            throw VbError(VbErr::kPathFileAccess);
        contenu = file.readAll();
    }
    if (contenu.isEmpty())
        contenu = contenuVide();
    QBuffer buffer(&contenu);
    buffer.open(QIODevice::ReadOnly);
    BinaryReader in(buffer);

    const QString version = versionLue(in.readFixedText(5));
    if (!version.isEmpty() && version != versionFichiers()) {
        copieVersion(contenu, version);
        versionChangee = true;
    }

    GLProchainIdTypeParcours = in.readInteger();
    int16_t n = in.readInteger();
    if (n > 0) {
        for (int k = 1; k <= n; ++k) {
            tLibelle20 e;
            e.id = in.readInteger();
            e.nom = in.readFixedText(20);
            GLLesTypesParcours[k] = e;
        }
    } else {
        typesParcoursParDefaut();
        GLParcoursModifie = -1;
    }

    GLProchainIdCarburant = in.readInteger();
    n = in.readInteger();
    if (n > 0) {
        for (int k = 1; k <= n; ++k) {
            tLibelle20 e;
            e.id = in.readInteger();
            e.nom = in.readFixedText(20);
            GLLesCarburants[k] = e;
        }
    } else {
        carburantsParDefaut();
        GLParcoursModifie = -1;
    }

    in.readBytes(8);

    GLProchainIdPays = in.readInteger();
    n = in.readInteger();
    {
        const RecueilCartesAbsentes recueil;
        for (int k = 1; k <= n; ++k) {
            const int16_t id = in.readInteger();
            const QString nom = in.readFixedText(30);
            if (k > kNbPays)
                continue;
            GLLesPays[k].id = id;
            GLLesPays[k].nom = nom;
            QString carte = CheminCarte(nom);
            LireFichierCarte(carte, GLLesPays[k]);
        }
    }
    // The table holds 30 countries: say which part of the file is left out
    // rather than lose it unseen.
    if (n > kNbPays)
        OrvMesgBox(Msg(476, QString::number(n), QString::number(kNbPays)), 48, Msg(2));

    ajoutePaysDesCartes();

    GLProchainIdMonnaie = in.readInteger();
    n = in.readInteger();
    if (n > 0) {
        for (int k = 1; k <= n; ++k) {
            tMonnaie m;
            m.id = in.readInteger();
            m.nom = in.readFixedText(20);
            m.url = in.readFixedText(100);
            m.code = in.readFixedText(3);
            GLLesMonnaies[k] = m;
        }
    } else {
        monnaiesParDefaut();
        GLParcoursModifie = -1;
    }

    // Cities: the table stays whole and consistent if the file ends early.
    GLProchainIdVille = in.readInteger();
    const int16_t mVilles = in.readInteger();
    if (mVilles < 0)
        throw VbError(VbErr::kSubscriptOutOfRange);
    GLLesVilles.assign(static_cast<size_t>(mVilles) + 1, tVille{});
    int16_t row = 1;
    try {
        for (int i = 1; i <= mVilles - 1; ++i) {
            tVille v;
            v.departement = in.readInteger();
            v.id = in.readInteger();
            v.nom = in.readFixedText(30);
            v.idPays = in.readInteger();
            // An empty row of an older writer: dropped, the rest close up.
            if (v.id == 0 && v.departement == 0 && v.idPays == 0)
                continue;
            GLLesVilles[row++] = v;
        }
    } catch (...) {
        GLNbVilles = row;
        GLLesVilles.redimPreserve(row);
        EffaceVille(row);
        throw;
    }
    GLNbVilles = row;
    GLLesVilles.redimPreserve(row);
    EffaceVille(row);

    GLProchainIdEntretien = in.readInteger();
    const int16_t mNatures = in.readInteger();
    if (mNatures < 0)
        throw VbError(VbErr::kSubscriptOutOfRange);
    GLLesEntretiens.assign(static_cast<size_t>(mNatures) + 1, tLibelle30{});
    row = 1;
    try {
        for (; row <= mNatures - 1; ++row) {
            tLibelle30 e;
            e.id = in.readInteger();
            e.libelle = in.readFixedText(30);
            GLLesEntretiens[row] = e;
        }
    } catch (...) {
        GLNbEntretiens = row;
        GLLesEntretiens.redimPreserve(row);
        EffaceEntretien(row);
        throw;
    }
    GLNbEntretiens = mNatures;
    EffaceEntretien(mNatures);

    in.readBytes(version == QLatin1String("4.4") ? kReserve44 : kReserveAncien);
    in.readInteger();

    GLProchainIdCuve = in.readInteger();
    n = in.readInteger();
    for (int k = 1; k <= n; ++k) {
        tCuve c;
        c.id = in.readInteger();
        c.nom = in.readFixedText(30);
        c.idCarburant = in.readInteger();
        c.capacite = in.readLong();
        c.niveauAlerte = in.readLong();
        c.niveau = in.readLong();
        GLLesCuves[k] = c;
    }

    const int16_t nbOperations = std::max<int16_t>(in.readInteger(), 0);
    GLLesOperationsCuve.assign(static_cast<size_t>(nbOperations) + 1, tOperationCuve{});
    GLNbOperationsCuve = 0;
    MainWindowLink::call(mainWindowLink.prepareGrilleCuve, nbOperations);
    grillePreparee = true;
    for (int i = 0; i < nbOperations; ++i) {
        tOperationCuve o;
        o.commentaire = Cp1252::decode(litCompte(in));
        o.idCuve = in.readInteger();
        o.dateOperation = in.readDate();
        o.quantite = in.readSingle();
        o.montant = in.readSingle();
        o.prixUnitaire = in.readSingle();
        o.pieceJointe = in.readFixedText(260);
        o.niveau = in.readLong();
        GLLesOperationsCuve[i] = o;
        GLNbOperationsCuve = static_cast<int16_t>(i + 1);
        MainWindowLink::call(mainWindowLink.rempliLigneGrilleCuve, i, i);
    }
    GLLesOperationsCuve.redimPreserve(GLNbOperationsCuve);
    grillePreparee = false;
    MainWindowLink::call(mainWindowLink.montreGrilleCuve, GLNbOperationsCuve);

    // The usage log, when the version has one and the file goes that far; a
    // file that ends before it leaves the log in memory as it was.
    if ((version == QLatin1String("4.3") || version == QLatin1String("4.4")) && !in.atEnd()) {
        const int16_t nbEntrees = in.readInteger();
        if (nbEntrees < 0)
            throw VbError(VbErr::kSubscriptOutOfRange);
        GLLesOuvertures.assign(static_cast<size_t>(nbEntrees) + 1, tJournalOuverture{});
        GLNbOuvertures = 0;
        for (int i = 1; i <= nbEntrees; ++i) {
            tJournalOuverture j;
            j.ordinateur = Cp1252::decode(crypterOctets(litCompte(in), 0));
            j.utilisateur = Cp1252::decode(crypterOctets(litCompte(in), 0));
            j.fichier = Cp1252::decode(crypterOctets(litCompte(in), 0));
            j.nbOuvertures = in.readLong();
            j.secondes = in.readLong();
            j.derniereOuverture = in.readDate();
            GLLesOuvertures[i] = j;
            GLNbOuvertures = static_cast<int16_t>(i);
        }
        GLLesOuvertures.redimPreserve(GLNbOuvertures);
    }
}

} // namespace

// ---------------------------------------------------------------------------

bool dossierParcoursParDefaut()
{
    if (GLCheminParcoursDat.isEmpty())
        return true;
    // The program folder is read-only once installed: the file the program
    // keeps there is the user's own copy.
    const QString dossier = QDir::cleanPath(GLCheminParcoursDat);
    return dossier == QDir::cleanPath(Paths::userDataFolder()) || dossier == QDir::cleanPath(Paths::programFolder()) ||
           (!GLCheminProgramme.isEmpty() && dossier == QDir::cleanPath(GLCheminProgramme));
}

QString dossierParcours()
{
    return dossierParcoursParDefaut() ? Paths::userDataFolder() : GLCheminParcoursDat;
}

QString CheminLectureParcours()
{
    return dossierParcoursParDefaut() ? Paths::readableDataFile(kNomFichier)
                                      : dossierParcours() + QLatin1Char('/') + kNomFichier;
}

QString CheminEcritureParcours()
{
    return dossierParcoursParDefaut() ? Paths::writableDataFile(kNomFichier)
                                      : dossierParcours() + QLatin1Char('/') + kNomFichier;
}

bool FichierParcoursExiste()
{
    return QFileInfo(CheminLectureParcours()).isFile();
}

QByteArray crypterOctets(const QByteArray &bytes, int mode)
{
    const int length = static_cast<int>(bytes.size());
    QByteArray out(bytes.size(), Qt::Uninitialized);
    if (mode != 0) {
        for (int i = 0; i < length; ++i) {
            const int c = static_cast<unsigned char>(bytes.at(length - 1 - i));
            out[i] = static_cast<char>((c + length) % 255);
        }
    } else {
        for (int i = 0; i < length; ++i) {
            const int c = static_cast<unsigned char>(bytes.at(length - 1 - i));
            int plain = ((c - length) % 255 + 255) % 255;
            // Codes 0 and 255 scramble alike. A name or a path never holds a
            // NUL, but may hold "ÿ" (255): that is what comes back.
            if (plain == 0)
                plain = 255;
            out[i] = static_cast<char>(plain);
        }
    }
    return out;
}

QString CrypterChaine(const QString &text, int mode)
{
    return Cp1252::decode(crypterOctets(Cp1252::encode(text), mode));
}

void EcrireFichierParcours()
{
    if (GLRestaurationFaite)
        return;
    const QString chemin = CheminEcritureParcours();
    // Lists cut short by a damaged file would replace the whole file.
    if (parcoursIncomplet) {
        OrvMesgBox(Msg(675, chemin), 36, Msg(2));
        if (GLReponseMsgBox != 6)
            return;
    }
    try {
        QSaveFile file(chemin);
        ouvreEnEcriture(file);
        BinaryWriter out(file);
        ecritSections(out);
        termineEcriture(file);
        GLParcoursModifie = 0;
        parcoursIncomplet = 0;
    } catch (const VbError &e) {
        if (e.number() == VbErr::kPathNotFound && !dossierParcoursParDefaut())
            OrvMesgBox(Msg(842, dossierParcours()), 10, Msg(2));
        else if (e.number() == VbErr::kPathFileAccess)
            OrvMesgBox(Msg(596, chemin), 10, Msg(2));
        else
            GLAfficheErreur(e, QStringLiteral("EcrireFichierParcours (Module Fichier)"));
    } catch (const std::exception &e) {
        GLAfficheErreur(toVbError(e), QStringLiteral("EcrireFichierParcours (Module Fichier)"));
    }
}

void LireFichierParcours()
{
    bool dejaEcrit = false;
    for (;;) {
        bool versionChangee = false;
        bool grillePreparee = false;
        const bool lu =
            GLTrap(QStringLiteral("LireFichierParcours"), [&] { lisSections(versionChangee, grillePreparee); });
        if (!lu) {
            if (grillePreparee)
                MainWindowLink::call(mainWindowLink.montreGrilleCuve, GLNbOperationsCuve);
            parcoursIncomplet = -1;
            return;
        }
        parcoursIncomplet = 0;
        if ((GLParcoursModifie || versionChangee) && !dejaEcrit) {
            EcrireFichierParcours();
            dejaEcrit = true;
            continue;
        }
        RempliEntretiensSelection(true, true);
        return;
    }
}

void resetFichierParcours()
{
    GLCheminParcoursDat.clear();
    parcoursIncomplet = 0;
}

int32_t idVilleSaisie(const QString &nom, int16_t departement, int16_t idPays)
{
    const QString texte = trimBlanks(nom);
    if (const int16_t ligne = IndexVille(texte, departement, idPays); ligne > 0)
        return GLLesVilles[ligne].id;
    if (texte.isEmpty())
        return 0;
    AjouteVille(texte, departement, idPays);
    EcrireFichierParcours();
    return GLProchainIdVille - 1;
}
