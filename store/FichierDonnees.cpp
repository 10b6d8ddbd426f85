// Reading and writing the data file, field by field.
#include "store/FichierDonnees.h"

#include "core/Translate.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "store/LecteurDonnees.h"
#include "store/ListControls.h"
#include "store/MainWindowLink.h"
#include "store/dataBase.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The layouts differ in two places seen here: V43 lacks the dependence and occurrence fields of a
// maintenance entry and the reserve fields of a vehicle, and only Courante stores a password slot
// as a form with its parts, the older two holding a 20-character text.
enum class Disposition { V43, V44, Courante };

// Bytes of one extra-field choice in a vehicle: an id and a 30-character label for fill-ups, then
// the same for expenses, 64 in all.
constexpr qint64 kChoixChamp = 2 + 30 + 2 + 30;
constexpr int kLongueurCommentaireVehicule = 1000;

// Ends the read with the byte position, the field name and the offending value, so that the caller
// can tell where the file went out of range.
[[noreturn]] void horsLimites(qint64 at, const char *champ, qint64 value)
{
    throw ErreurFichierDonnees(ErreurFichierDonnees::HorsLimites, at, QString::fromLatin1(champ), value);
}

// Returns a slot in the form GLMotsDePasse keeps in memory, and is the counterpart of
// ecrireEmplacement. In the current layout all five parts are read before the form is looked at: a
// slot has the same width whatever its form, and returning early would leave the reader in the
// middle of it.
QString lireEmplacement(Lecteur &in, Disposition disposition)
{
    if (disposition != Disposition::Courante) {
        const QString slot = in.fixe(20);
        return slot == MotDePasseDefaut() ? MotDePasseDefaut() : slot;
    }
    const qint64 at = in.position();
    const int16_t form = in.integer();
    const int32_t iterations = in.longInt();
    const QByteArray salt = in.octets(kTailleSelMotDePasse);
    const QByteArray digest = in.octets(kTailleEmpreinteMotDePasse);
    const QString legacy = in.fixe(20);
    switch (form) {
    case 0:
        return MotDePasseDefaut();
    case 1:
        return legacy;
    case 2: {
        // An empty result means the three parts do not make a valid form. The error points 2 bytes
        // past the slot's start, where the iteration count follows the form.
        const QString safe = FormeSureDepuis(iterations, salt, digest);
        if (safe.isEmpty())
            horsLimites(at + 2, "GLMotsDePasse", iterations);
        return safe;
    }
    default:
        horsLimites(at, "GLMotsDePasse", form);
    }
}

tChamp lireChamp(Lecteur &in)
{
    tChamp c;
    c.id = in.integer();
    c.nom = in.champ(30);
    c.type = in.longInt();
    const qint64 at = in.position();
    // The stored count leaves out index 0, which is present all the same: a count of 3 is followed
    // by 4 texts, 120 bytes. That size is put to place before the vector is allocated, because the
    // count comes from the file.
    const int16_t n = in.compte("tChamp.valeurs", 0, kMaxEnregistrements);
    in.place(n + 1, 30, at);
    c.valeurs.assign(static_cast<std::size_t>(n) + 1, FixedText<30>());
    for (int i = 0; i <= n; ++i)
        c.valeurs[i] = in.champ(30);
    return c;
}

// The calls follow the byte order of the file and must stay in step with ecrireFrais; one field
// moved or resized shifts everything read after it.
void lireFrais(Lecteur &in, Disposition disposition, tEntretienVehicule &f)
{
    f.alarmeKm = in.dbl();
    f.alarmeDate = in.single();
    f.debutKm = in.longInt();
    f.debutDate = in.date();
    f.periodeKm = in.longInt();
    f.idEntretien = in.integer();
    f.declencheurKm = in.integer();
    f.declencheurDate = in.integer();
    f.periodeDate = in.date();
    f.montant = in.single();
    f.finDeMois = in.longInt();
    f.automatique = in.longInt();
    f.commentaire = in.champ(255);
    f.idPays = in.integer();
    f.departement = in.integer();
    f.idVille = in.longInt();
    // For a V43 file these members keep the values the entry was created with.
    if (disposition != Disposition::V43) {
        f.dependant = in.integer();
        f.idEntretienParent = in.integer();
        f.occurrences = in.octet();
        f.occurrencesRestantes = in.octet();
    }
    const qint64 at = in.position();
    const int16_t dates = in.integer();
    // Both ends are checked before the loop, which uses the count to index a fixed table. Too many
    // dates has its own error kind; a negative count is an ordinary range error.
    if (dates > kNbDatesSpecifiques)
        throw ErreurFichierDonnees(ErreurFichierDonnees::TropDeDates, at, QStringLiteral("datesSpecifiques"), dates);
    if (dates < 0)
        horsLimites(at, "datesSpecifiques", dates);
    for (int d = 1; d <= dates; ++d)
        f.datesSpecifiques[d] = in.date();
}

// A vehicle picture, decoded only once its header gives a size within the
// caps; pixelsFichier counts the pixels of the file's pictures so far.
QImage lireImage(const QByteArray &picture, qint64 at, int64_t &pixelsFichier)
{
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A backstop for formats whose header tells no size: room for the widest
    // pixels Qt decodes into (8 bytes) at the cap.
    reader.setAllocationLimit(static_cast<int>(kPixelsMaxImage * 8 / (1024 * 1024) + 1));
    // Run twice: on the size in the header, before any pixel is decoded, and on the decoded image.
    // An invalid size passes the first call, so that a format without one still gets its chance to
    // be read.
    const auto taille = [&](const QSize &s) {
        if (!s.isValid())
            return;
        // Widened before multiplying: 70,000 by 70,000 is 4,900,000,000, more than 32 bits hold.
        const int64_t pixels = int64_t(s.width()) * s.height();
        if (s.width() > kCoteMaxImage || s.height() > kCoteMaxImage || pixels > kPixelsMaxImage ||
            pixelsFichier + pixels > kPixelsMaxImagesFichier)
            throw ErreurFichierDonnees(ErreurFichierDonnees::HorsLimites, at, QStringLiteral("tVehicule.image"),
                                       pixels);
    };
    taille(reader.size());
    const QImage image = reader.read();
    if (image.isNull())
        throw ErreurFichierDonnees(ErreurFichierDonnees::Image, at, QStringLiteral("tVehicule.image"), picture.size());
    // A format whose header gives no size is measured once decoded.
    taille(image.size());
    // Added only once the picture is accepted, so the next vehicle's picture is measured against
    // the room that is left.
    pixelsFichier += int64_t(image.width()) * image.height();
    return image;
}

// Reads one vehicle in the order ecrireVehicule writes it. nbChamps must be the count from the
// file's header, because the choices at the end of a vehicle carry no count of their own;
// pixelsImages runs on from one vehicle to the next.
tVehicule lireVehicule(Lecteur &in, Disposition disposition, int nbChamps, int64_t &pixelsImages)
{
    tVehicule v;
    v.id = in.integer();
    v.nom = in.champ(30);
    v.immatriculation = in.champ(15);
    v.kilometrage = in.dbl();
    v.idCarburant = in.integer();
    v.dateAchat = in.date();
    v.prixAchat = in.single();
    v.prixVente = in.single();
    v.consommationMin = in.single();
    v.consommationMax = in.single();
    v.secondReservoir = in.integer();
    v.commentaire = in.texte("tVehicule.commentaire", kLongueurCommentaireVehicule);
    v.dateVente = in.date();
    v.prixPleinDepart = in.single();
    v.volumePrincipal = in.single();
    v.volumeSecond = in.single();
    v.compteurDistance = in.integer();
    v.sansCarburant = in.integer();
    v.dateService = in.date();
    v.kmAcquisition = in.dbl();
    v.nbDecimales = in.octet();
    v.aImage = in.integer();
    // These values are kept and written back by ecrireVehicule, so a load and a save do not lose
    // them.
    if (disposition != Disposition::V43) {
        v.reserve1 = in.integer();
        v.reserve2 = in.integer();
        v.reserve3 = in.longInt();
        v.reserve4 = in.longInt();
        v.reserve5 = in.reserve8();
    }
    if (v.aImage != 0) {
        const qint64 at = in.position();
        const int32_t length = in.longInt();
        // A length below 1 stands for no picture, which is how the writer records one it could not
        // encode. Clearing the flag makes the vehicle agree, and the next save then writes no
        // length at all.
        if (length < 1) {
            v.aImage = 0;
        } else {
            // The length is checked against the file before octets takes that many bytes; the
            // picture itself starts at + 4, after its length.
            in.place(length, 1, at);
            v.image = lireImage(in.octets(length), at + 4, pixelsImages);
        }
    }
    // The file holds only the entries in use, so they are packed from slot 1 and may not return to
    // the slots they had before the save.
    const int16_t nbFrais = in.compte("tVehicule.frais", 0, kNbFraisVehicule);
    for (int s = 1; s <= nbFrais; ++s)
        lireFrais(in, disposition, v.frais[s]);
    const qint64 at = in.position();
    in.place(nbChamps, kChoixChamp, at);
    for (int j = 1; j <= nbChamps; ++j) {
        v.champsPlein[j].id = in.integer();
        v.champsPlein[j].libelle = in.champ(30);
        v.champsDepense[j].id = in.integer();
        v.champsDepense[j].libelle = in.champ(30);
    }
    return v;
}

// Ids that records refer to must be positive, distinct, and not above the
// last id given, or the next id handed out would repeat one of them.
template <typename Record>
void verifieIds(const std::vector<Record> &records, const std::vector<qint64> &positions, int16_t dernierId,
                qint64 dernierIdAt, const char *champ, const char *champDernier)
{
    // The next id given is the last one plus one: it must be a valid id.
    if (dernierId < 0)
        horsLimites(dernierIdAt, champDernier, dernierId);
    std::set<int16_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const int16_t id = records[i].id;
        // insert gives false for an id already seen, so a repeated id is refused at the position
        // of its second record.
        if (id <= 0 || !seen.insert(id).second)
            horsLimites(positions[i], champ, id);
        // Here the record's id is valid and the stored last id is too low, so the error names the
        // latter: with a last id of 5 and records 1 and 7, it reports 5 at dernierIdAt.
        if (id > dernierId)
            horsLimites(dernierIdAt, champDernier, dernierId);
    }
}

} // namespace

// The whole text must be digits and dots, and at least one of them: "4.4" passes, while "4.4b" and
// an empty text do not.
bool VersionChiffresEtPoints(const QString &version)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9.]+$"));
    return pattern.match(version).hasMatch();
}

namespace {
// Reads the sections strictly in file order, each starting where the one before it ended. The
// version chosen first decides the layout of the later reads, and the extra-field definitions must
// come before the vehicles and records that rely on them. The result is built in a local object
// and no global table is touched, so an exception leaves the open data set as it was.
ContenuFichierDonnees lireContenu(Lecteur &in, const ProgressionFichier &progress, int fils)
{
    ContenuFichierDonnees c;

    // 1. Header.
    c.version = trimBlanks(in.fixe(5));
    Disposition disposition;
    // The match is exact; any other text raises the Version error before another field is read,
    // since its layout would be unknown.
    if (c.version == kVersionDonneesCourante)
        disposition = Disposition::Courante;
    else if (c.version == kVersionDonnees44)
        disposition = Disposition::V44;
    else if (c.version == kVersionDonnees43)
        disposition = Disposition::V43;
    else
        throw ErreurFichierDonnees(ErreurFichierDonnees::Version, 0, c.version);
    c.dateCreation = in.date();
    in.integer(); // reserved
    for (int slot = 1; slot <= 3; ++slot)
        c.motsDePasse[slot] = lireEmplacement(in, disposition);
    // The position is noted before the read because verifieIds, which may have to report it, can
    // run only once all the definitions are in.
    const qint64 dernierIdChampAt = in.position();
    c.dernierIdChamp = in.integer();
    const int16_t nbChamps = in.compte("GLNbChamps", 0, NbMaxChamps);

    // 2. Extra-field definitions.
    std::vector<qint64> positions;
    for (int i = 0; i < nbChamps; ++i) {
        positions.push_back(in.position());
        c.champs.push_back(lireChamp(in));
    }
    verifieIds(c.champs, positions, c.dernierIdChamp, dernierIdChampAt, "tChamp.id", "GLDernierIdChamp");

    // 3. and 4. Vehicles.
    const qint64 dernierIdVehiculeAt = in.position();
    c.dernierIdVehicule = in.integer();
    const int16_t nbVehicules = in.compte("NombreVehicules", 0, NbMaxVehicules);
    c.idVehiculeCourant = in.integer();
    // The list is reused for the vehicles and must restart empty, as verifieIds pairs positions[i]
    // with records[i].
    positions.clear();
    // One total for the whole file, so many pictures that are each within the cap cannot add up
    // past the file's own limit.
    int64_t pixelsImages = 0;
    for (int i = 0; i < nbVehicules; ++i) {
        positions.push_back(in.position());
        c.vehicules.push_back(lireVehicule(in, disposition, nbChamps, pixelsImages));
        // A blank name marks a free slot, and octetsFichierDonnees skips such slots: a nameless
        // vehicle would vanish at the next save. The + 2 steps over the id to point at the name.
        if (c.vehicules.back().nom.isBlank())
            horsLimites(positions.back() + 2, "tVehicule.nom", 0);
    }
    verifieIds(c.vehicules, positions, c.dernierIdVehicule, dernierIdVehiculeAt, "tVehicule.id", "GLDernierIdVehicule");

    // 5. Fill-ups, 6. expenses and income.
    const OptionsLecture options{disposition != Disposition::V43, &c.champs, &progress, fils, UserLocale::get()};
    // The options hold pointers to c.champs and progress, both of which outlive this call.
    lireEnregistrements(in, c.pleins, c.reparations, options);

    // 7. Groups.
    const int16_t nbGroupes = in.compte("NombreGroupes", 0, NbMaxGroupes);
    for (int g = 0; g < nbGroupes; ++g) {
        tGroupe groupe;
        groupe.nom = in.champ(50);
        const int16_t members = in.compte("tGroupe.idVehicules", 0, NbMaxVehicules);
        // Members are numbered from 1, and the entries after the last one read keep their initial
        // value; the writer takes a 0 as the end of the list.
        for (int m = 1; m <= members; ++m)
            groupe.idVehicules[m] = in.integer();
        c.groupes.push_back(groupe);
    }

    // 8. The selection block ends the file; its entries have no count, so a
    // stray odd byte after them is left alone.
    const qint64 modeAt = in.position();
    // -1 means that the entries that follow are for vehicles, 0 that they are for groups.
    c.modeSelection = in.integer();
    if (c.modeSelection != -1 && c.modeSelection != 0)
        horsLimites(modeAt, "selection.mode", c.modeSelection);
    while (in.reste() >= 2)
        c.selection.push_back(in.integer());
    return c;
}
} // namespace

// Decodes a whole data file held in memory. A fils of 0 or less means as many threads as Qt finds
// ideal for the machine.
ContenuFichierDonnees lireFichierDonnees(const QByteArray &bytes, const ProgressionFichier &progress, int fils)
{
    Lecteur in(bytes);
    return enTronque(in, [&] { return lireContenu(in, progress, fils > 0 ? fils : QThread::idealThreadCount()); });
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// A record's fixed-width text from what it keeps, padded as it is written:
// no full-width copy of every field.
template <int N> void ecrireFixe(BufferWriter &out, const FixedText<N> &text)
{
    out.writeFixedText(text.texte(), N);
}

// Writes all five parts for every form, zeros or blanks standing in for those a form does not use,
// because lireEmplacement reads a fixed width. A text slot goes out as form 1, unchanged, and is
// not converted by a save.
void ecrireEmplacement(BufferWriter &out, const QString &slot)
{
    int16_t form = 1;
    int32_t iterations = 0;
    QByteArray salt(kTailleSelMotDePasse, '\0');
    QByteArray digest(kTailleEmpreinteMotDePasse, '\0');
    QString legacy;
    if (MotDePasseVide(slot))
        form = 0;
    else if (PartiesFormeSure(slot, iterations, salt, digest))
        form = 2;
    else
        legacy = slot;
    out.writeInteger(form);
    out.writeLong(iterations);
    out.writeBytes(salt);
    out.writeBytes(digest);
    out.writeFixedText(legacy, 20);
}

// Mirrors lireFrais for the newest layout, so the fields that V43 lacks are written without a
// test.
void ecrireFrais(BufferWriter &out, const tEntretienVehicule &f)
{
    out.writeDouble(f.alarmeKm);
    out.writeSingle(f.alarmeDate);
    out.writeLong(f.debutKm);
    out.writeDate(f.debutDate);
    out.writeLong(f.periodeKm);
    out.writeInteger(f.idEntretien);
    out.writeInteger(f.declencheurKm);
    out.writeInteger(f.declencheurDate);
    out.writeDate(f.periodeDate);
    out.writeSingle(f.montant);
    out.writeLong(f.finDeMois);
    out.writeLong(f.automatique);
    ecrireFixe(out, f.commentaire);
    out.writeInteger(f.idPays);
    out.writeInteger(f.departement);
    out.writeLong(f.idVille);
    out.writeInteger(f.dependant);
    out.writeInteger(f.idEntretienParent);
    out.writeByte(f.occurrences);
    out.writeByte(f.occurrencesRestantes);
    // Dates in use are packed because the count must come before them: a table holding 10, 0, 12
    // is written as a count of 2, then 10 and 12, and is read back into places 1 and 2.
    std::vector<OleDate> dates;
    for (const OleDate d : f.datesSpecifiques)
        if (d != 0)
            dates.push_back(d);
    out.writeInteger(static_cast<int16_t>(dates.size()));
    for (const OleDate d : dates)
        out.writeDate(d);
}

// The bytes of a picture as an image file; empty when there is none.
QByteArray octetsImage(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save may leave some bytes behind; clearing them gives the empty result that
    // ecrireVehicule writes as length 0.
    if (!image.save(&buffer, "BMP"))
        bytes.clear();
    return bytes;
}

// Mirrors lireVehicule in the newest layout. The picture length is present only when aImage is not
// 0, the same test the reader makes, so the flag and the block must change together.
void ecrireVehicule(BufferWriter &out, const tVehicule &v)
{
    out.writeInteger(v.id);
    ecrireFixe(out, v.nom);
    ecrireFixe(out, v.immatriculation);
    out.writeDouble(v.kilometrage);
    out.writeInteger(v.idCarburant);
    out.writeDate(v.dateAchat);
    out.writeSingle(v.prixAchat);
    out.writeSingle(v.prixVente);
    out.writeSingle(v.consommationMin);
    out.writeSingle(v.consommationMax);
    out.writeInteger(v.secondReservoir);
    out.writeCountedText(trimBlanks(v.commentaire.texte()));
    out.writeDate(v.dateVente);
    out.writeSingle(v.prixPleinDepart);
    out.writeSingle(v.volumePrincipal);
    out.writeSingle(v.volumeSecond);
    out.writeInteger(v.compteurDistance);
    out.writeInteger(v.sansCarburant);
    out.writeDate(v.dateService);
    out.writeDouble(v.kmAcquisition);
    out.writeByte(v.nbDecimales);
    out.writeInteger(v.aImage);
    out.writeInteger(v.reserve1);
    out.writeInteger(v.reserve2);
    out.writeLong(v.reserve3);
    out.writeLong(v.reserve4);
    out.writeInt64(v.reserve5);
    if (v.aImage != 0) {
        // A picture that cannot be saved is written as none (length 0),
        // which the reader takes as an empty picture.
        const QByteArray picture = octetsImage(v.image);
        out.writeLong(static_cast<int32_t>(picture.size()));
        out.writeBytes(picture);
    }
    // The count precedes the entries, hence two passes over the table. Both must use the same
    // test, or the reader would take the wrong number of entries.
    int16_t nbFrais = 0;
    for (const tEntretienVehicule &f : v.frais)
        nbFrais += f.idEntretien != 0 ? 1 : 0;
    out.writeInteger(nbFrais);
    for (const tEntretienVehicule &f : v.frais)
        if (f.idEntretien != 0)
            ecrireFrais(out, f);
    // No count is written here: the reader relies on the GLNbChamps stored in the header, so the
    // value must not change while a file is being built.
    for (int j = 1; j <= GLNbChamps; ++j) {
        out.writeInteger(v.champsPlein[j].id);
        ecrireFixe(out, v.champsPlein[j].libelle);
        out.writeInteger(v.champsDepense[j].id);
        ecrireFixe(out, v.champsDepense[j].libelle);
    }
}

void ecrireValeurs(BufferWriter &out, const GrowableArray<tLibelle30> &values)
{
    // An array with no upper bound above 0 counts as empty. Values start at index 1, unlike the
    // choices of an extra-field definition, which are written from index 0.
    const int count = std::max(values.ubound(), 0);
    out.writeInteger(static_cast<int16_t>(count));
    for (int i = 1; i <= count; ++i) {
        out.writeInteger(values[i].id);
        ecrireFixe(out, values[i].libelle);
    }
}

// The 18 bytes that close a fill-up and an expense alike: 2, 4, 4 and 8.
void ecrireReserves(BufferWriter &out, int16_t r1, int32_t r2, int32_t r3, int64_t r4)
{
    out.writeInteger(r1);
    out.writeLong(r2);
    out.writeLong(r3);
    out.writeInt64(r4);
}

// The order and widths of these calls are the file format of a fill-up. The comment and the values
// have variable lengths, so a record has no fixed size and can be found only by reading those
// before it.
void ecrirePlein(BufferWriter &out, const tPlein &p)
{
    out.writeDate(p.datePlein);
    out.writeDouble(p.kilometrage);
    out.writeSingle(p.quantite);
    out.writeSingle(p.montant);
    out.writeInteger(p.idTypeParcours);
    out.writeSingle(p.prixUnitaire);
    out.writeInteger(p.idVehicule);
    out.writeSingle(p.consommation);
    out.writeInteger(p.departement);
    out.writeInteger(p.idPays);
    out.writeLong(p.idVille);
    out.writeCountedText(trimBlanks(p.commentaire.texte()));
    out.writeInteger(p.horsCalcul);
    out.writeInteger(p.pleinSecondReservoir);
    out.writeInteger(p.idAutreCarburant);
    out.writeDouble(p.distanceAutreReservoir);
    out.writeInteger(p.pleinPartiel);
    out.writeDouble(p.distanceReportee);
    out.writeDouble(p.distance);
    ecrireFixe(out, p.pieceJointe);
    out.writeSingle(p.coutAdditif);
    out.writeInteger(p.idCuve);
    out.writeSingle(p.prixBaril);
    out.writeSingle(p.tauxChange);
    ecrireValeurs(out, p.champs);
    ecrireReserves(out, p.reserve1, p.reserve2, p.reserve3, p.reserve4);
}

void ecrireReparation(BufferWriter &out, const tReparation &r)
{
    out.writeDate(r.dateReparation);
    out.writeDouble(r.kilometrage);
    out.writeSingle(r.montant);
    out.writeInteger(r.idVehicule);
    // Unused lines are left out, so the count is taken first with the same test as the loop below.
    int16_t lines = 0;
    for (const tLigneReparation &l : r.lignes)
        lines += l.idEntretien != 0 ? 1 : 0;
    out.writeInteger(lines);
    for (const tLigneReparation &l : r.lignes) {
        if (l.idEntretien == 0)
            continue;
        out.writeInteger(l.idEntretien);
        out.writeSingle(l.prixUnitaire);
        out.writeSingle(l.quantite);
        out.writeSingle(l.remise);
    }
    out.writeInteger(r.departement);
    out.writeInteger(r.idPays);
    out.writeLong(r.idVille);
    out.writeCountedText(trimBlanks(r.commentaire.texte()));
    out.writeInteger(r.recette);
    ecrireFixe(out, r.pieceJointe);
    ecrireValeurs(out, r.champs);
    ecrireReserves(out, r.reserve1, r.reserve2, r.reserve3, r.reserve4);
}

// The state of the main window's selector: vehicles mode while its combo
// shows message 544, else groups.
void ecrireSelection(BufferWriter &out)
{
    const QComboBox *combo = mainWindowLink.cboVehiculeGroupe;
    const QListWidget *list = mainWindowLink.lstVehicule;
    // Without a combo the mode falls to groups.
    const bool vehicules = combo && comboText(combo) == Msg(544);
    out.writeInteger(vehicules ? -1 : 0);
    // The mode alone is a complete block: lireContenu then finds no entries and accepts it.
    if (!list)
        return;
    if (vehicules) {
        // Entries follow the order of the slots, whatever order the list shows, and carry no id. A
        // vehicle whose label is not in the list gets no entry.
        for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
            if (GLLesVehicules[slot].nom.isBlank())
                continue;
            const QString text = libelleVehicule(slot);
            for (int i = 0; i < list->count(); ++i) {
                if (list->item(i)->text() == text) {
                    out.writeInteger(isItemSelected(list, i) ? -1 : 0);
                    // Stops at the first item with this label, so a vehicle never yields more than
                    // one entry.
                    break;
                }
            }
        }
        return;
    }
    // Groups are written in slot order too, matched on the trimmed name.
    for (int slot = 1; slot <= NbMaxGroupes; ++slot) {
        const QString name = GLLesGroupes[slot].nom.trimmed();
        if (name.isEmpty())
            continue;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == name)
                out.writeInteger(isItemSelected(list, i) ? -1 : 0);
    }
}

} // namespace

// The whole file is built in memory before the device is touched, so an error while encoding
// writes nothing. A short write counts as a failure as well.
void ecrireFichierDonnees(QIODevice &device, const ProgressionFichier &progress)
{
    const QByteArray bytes = octetsFichierDonnees(progress);
    if (device.write(bytes) != bytes.size())
        throw VbError(VbErr::kDeviceIoError, device.errorString());
}

// Encodes the global tables in the section order that lireContenu reads, always in the current
// version whatever version was loaded. It only reads the tables, which must not change until it
// returns, since counts are written ahead of the records they announce.
QByteArray octetsFichierDonnees(const ProgressionFichier &progress)
{
    // The room reserved is 64 KiB plus 420 bytes a record: 1,000 fill-ups and 500 expenses give
    // 65,536 + 630,000 = 695,536 bytes.
    QByteArray bytes;
    // About what a record takes, so that the buffer seldom grows.
    bytes.reserve(64 * 1024 + 420 * (qsizetype(std::max<int>(GLNbPleins, 0)) + std::max<int>(GLNbReparations, 0)));
    BufferWriter out(bytes);
    out.writeFixedText(kVersionDonneesCourante, 5);
    out.writeDate(GLDateCreationBase);
    // The reserved integer that the reader steps over after the creation date.
    out.writeInteger(0);
    for (int slot = 1; slot <= 3; ++slot)
        ecrireEmplacement(out, GLMotsDePasse[slot]);
    out.writeInteger(GLDernierIdChamp);
    out.writeInteger(GLNbChamps);
    for (int i = 1; i <= GLNbChamps; ++i) {
        const tChamp &c = GLLesChamps[i];
        out.writeInteger(c.id);
        ecrireFixe(out, c.nom);
        out.writeLong(c.type);
        // With no values the count is 0, yet one blank text still goes out for index 0, because
        // lireChamp reads count + 1 texts.
        const int n = std::max(c.valeurs.ubound(), 0);
        out.writeInteger(static_cast<int16_t>(n));
        for (int k = 0; k <= n; ++k)
            out.writeFixedText(k <= c.valeurs.ubound() ? c.valeurs[k].texte() : QString(), 30);
    }

    out.writeInteger(GLDernierIdVehicule);
    out.writeInteger(static_cast<int16_t>(std::count_if(GLLesVehicules.begin(), GLLesVehicules.end(),
                                                        [](const tVehicule &v) { return !v.nom.isBlank(); })));
    out.writeInteger(GLIdVehiculeCourant);
    for (const tVehicule &v : GLLesVehicules)
        if (!v.nom.isBlank())
            ecrireVehicule(out, v);

    out.writeInteger(GLNbPleins);
    // Fill-ups and expenses are indexed from 0, unlike the fields, groups and vehicles. The first
    // argument of progress tells them apart, 0 for fill-ups and 1 for expenses, and the index
    // passed ends at the total minus one.
    for (int i = 0; i < GLNbPleins; ++i) {
        ecrirePlein(out, GLLesPleins[i]);
        if (progress)
            progress(0, i, GLNbPleins);
    }
    out.writeInteger(GLNbReparations);
    for (int i = 0; i < GLNbReparations; ++i) {
        ecrireReparation(out, GLLesReparations[i]);
        if (progress)
            progress(1, i, GLNbReparations);
    }

    out.writeInteger(static_cast<int16_t>(
        std::count_if(GLLesGroupes.begin(), GLLesGroupes.end(), [](const tGroupe &g) { return !g.nom.isBlank(); })));
    for (const tGroupe &g : GLLesGroupes) {
        if (g.nom.isBlank())
            continue;
        ecrireFixe(out, g.nom);
        int16_t members = 0;
        // The list ends at the first 0: ids 4, 7, 0, 9 are written as 2 members, 4 and 7. The
        // bound is tested first, so a full group does not read past its last place.
        while (members < NbMaxVehicules && g.idVehicules[members + 1] != 0)
            ++members;
        out.writeInteger(members);
        for (int m = 1; m <= members; ++m)
            out.writeInteger(g.idVehicules[m]);
    }
    // Must stay last: its entries have no count and the reader takes everything up to the end of
    // the file.
    ecrireSelection(out);
    return bytes;
}
