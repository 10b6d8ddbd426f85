/*
 * Turns the texts typed in the vehicle window into table records and keeps the tables consistent
 * when a vehicle is stored or deleted. A store takes two passes over one SaisieVehicule:
 * VerifieSaisieVehicule returns the first refusal without writing, then EnregistreVehicule parses
 * the same texts again and writes the record whole. Vehicles sit in slots counted from 1, while
 * fill-ups and repairs are rows counted from 0 that point to a vehicle by id, not by slot.
 * MarqueAncienCarburant, EffaceVehicule and the two record removers do not touch BaseModifiee, so
 * their callers must set it.
 */
#include "vehicles/Vehicules.h"

#include "core/GLFichier.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "datecombo/DateLocale.h"
#include "platform/UserLocale.h"
#include "platform/VbError.h"
#include "store/dataBase.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool estBlanc(QChar c)
{
    // The plain space, the no-break space and the narrow no-break space. Locales such as French
    // group thousands with the last two, so pasted numbers may hold them.
    return c == u' ' || c.unicode() == 0x00A0 || c.unicode() == 0x202F;
}

template <typename T> T exige(const std::optional<T> &value)
{
    // The checks came first: an entry that still holds no number is a caller's fault.
    if (!value)
        throw VbError(VbErr::kTypeMismatch);
    return *value;
}

// Removes the rows of the vehicle from a growable table, the spare element
// moving down with them; the other rows keep their order.
template <typename Record>
int retireLignesVehicule(GrowableArray<Record> &table, int16_t &count, int16_t idVehicule,
                         const std::function<void(int16_t)> &progression)
{
    // Rows run from 0 to count - 1 and the spare element sits at count, so the upper bound must
    // reach at least count.
    if (count < 0 || table.ubound() < count)
        throw VbError(VbErr::kSubscriptOutOfRange);
    const int avant = count;
    int etapes = 0;
    int retires = 0;
    // From the end, so that an erase moves down rows already visited. The count drops with each
    // erase, so it matches the table even if the callback throws midway.
    for (int row = count - 1; row >= 0; --row) {
        ++etapes;
        // Percent of the rows examined, not of those removed: with 4 rows the callback gets 25,
        // 50, 75 and 100.
        if (progression && avant > 0)
            progression(static_cast<int16_t>(std::nearbyint(etapes * 100.0 / avant)));
        if (table[row].idVehicule == idVehicule) {
            table.erase(table.begin() + row);
            --count;
            ++retires;
        }
    }
    return retires;
}

// The comment as stored: line breaks are CR LF in the data file, whatever
// the text box gave.
QString commentaireStocke(const QString &typed)
{
    QString text = typed;
    // Everything becomes a single LF first, so that an existing CR LF is not doubled: "a\r\nb\rc"
    // passes through "a\nb\nc" and ends as "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The cut comes last, so both characters of a line break count towards the 1000.
    return text.left(1000);
}

} // namespace

std::optional<double> nombreSaisi(const QString &text)
{
    const QString decimal = UserLocale::get().decimalPoint();
    QString nombre;
    bool chiffre = false;
    bool point = false;
    qsizetype i = 0;
    while (i < text.size() && estBlanc(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        nombre += text[i++];
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            nombre += c;
            // Comma and point are both decimal separators whatever the locale, so "1,234" is read
            // as 1.234.
            chiffre = true;
        } else if (c == u',' || c == u'.' || (decimal.size() == 1 && c == decimal[0])) {
            // A second separator refuses the text: "1.234,5" gives nothing rather than a guess at
            // the grouping.
            if (point)
                return std::nullopt;
            point = true;
            nombre += u'.';
        } else if (!estBlanc(c)) {
            return std::nullopt;
        }
    }
    // A sign or a separator alone is no number.
    if (!chiffre)
        return std::nullopt;
    bool ok = false;
    const double value = nombre.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> nombreSaisiSingle(const QString &text)
{
    const std::optional<double> value = nombreSaisi(text);
    // Tested before the cast, because converting a double outside the float range is undefined.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

QString texteSingle(float value)
{
    // Upper case is for the exponent, "1e+10" becoming "1E+10". It comes before the locale's
    // separator is put in, which therefore stays as the locale gives it.
    QString text = QString::number(static_cast<double>(value), 'g', 7).toUpper();
    return text.replace(QLatin1Char('.'), UserLocale::get().decimalPoint());
}

QString texteDate(OleDate date)
{
    const QTime heure = Ole::toTime(date);
    const QString temps = heure.toString(QStringLiteral("hh:mm:ss"));
    // Day 0 is the empty date, shown as its time alone; a real date at midnight is shown without a
    // time.
    if (Ole::datePart(date) == 0)
        return temps;
    QString text = DateLocale::current().shortText(Ole::toDate(date));
    if (heure != QTime(0, 0))
        text += QLatin1Char(' ') + temps;
    return text;
}

QString nomSaisi(const SaisieVehicule &s)
{
    // Trimmed after the cut, which can leave a blank at the end.
    return trimBlanks(s.nom.left(30));
}

QString immatriculationSaisie(const SaisieVehicule &s)
{
    // Trimmed first so that leading blanks do not use up the 15 characters, and again for a blank
    // left at the cut. Upper case comes before the cut because it can lengthen a text ("ß" becomes
    // "SS").
    return trimBlanks(trimBlanks(s.immatriculation).toUpper().left(15));
}

QString libelleSaisi(const SaisieVehicule &s)
{
    // Name "Bleue" and registration "ab-123" give "Bleue (AB-123)". IndexVehiculeNomImmat looks
    // vehicles up by this text, so its form must match what libelleVehicule gives.
    return nomSaisi(s) + QStringLiteral(" (") + immatriculationSaisie(s) + QLatin1Char(')');
}

void RempliSansCarburant(SaisieVehicule &s, const QString &premierCarburant)
{
    // Zeros and not empty texts, because VerifieSaisieVehicule refuses an empty number even for a
    // vehicle without fuel.
    const QString zero = QStringLiteral("0");
    s.pleinDepart = zero;
    s.volumePrincipal = zero;
    s.consommationMin = zero;
    s.consommationMax = zero;
    s.volumeSecond = zero;
    s.secondReservoir = false;
    s.carburant = premierCarburant;
    // Both odometers hold the same text, so they are checked and stored as the same number.
    s.kilometrage = s.kmAcquisition;
}

RefusVehicule VerifieSaisieVehicule(const SaisieVehicule &s, int16_t action, int16_t slotModifie)
{
    if (action == kActionAjout) {
        // Nothing may be written before these: an add that cannot finish must
        // not have given its id away or stamped any record.
        if (PremierVehiculeLibre() == 0)
            return {364, QString::number(NbMaxVehicules), {}};
        if (GLDernierIdVehicule >= std::numeric_limits<int16_t>::max())
            throw VbError(VbErr::kOverflow);
    }
    // From here on the order decides which notice the user sees, since the first refusal ends the
    // checks. For the name and registration, forbidden characters are tested before emptiness.
    const QString nom = trimBlanks(s.nom);
    if (ContientCaractere(nom, kCaracteresInterdits))
        return {352, kCaracteresInterdits, QStringLiteral("txtNom")};
    if (nom.isEmpty())
        return {353, {}, QStringLiteral("txtNom")};
    const QString immatriculation = trimBlanks(s.immatriculation);
    if (ContientCaractere(immatriculation, kCaracteresInterdits))
        return {354, kCaracteresInterdits, QStringLiteral("txtImmatriculation")};
    if (immatriculation.isEmpty())
        return {355, {}, QStringLiteral("txtImmatriculation")};
    if (trimBlanks(s.kilometrage).isEmpty())
        return {356, {}, QStringLiteral("txtKilometrage")};
    const std::optional<double> kilometrage = nombreSaisi(s.kilometrage);
    if (!kilometrage)
        return {234, {}, QStringLiteral("txtKilometrage")};
    if (trimBlanks(s.kmAcquisition).isEmpty())
        return {692, {}, QStringLiteral("txtKmAcquisition")};
    const std::optional<double> acquisition = nombreSaisi(s.kmAcquisition);
    if (!acquisition)
        return {234, {}, QStringLiteral("txtKmAcquisition")};
    // Compared as whole units: an acquisition of 100.4 passes against a start of 100, while 101 is
    // refused against 100.4. A vehicle without fuel skips the test.
    if (!s.sansCarburant && std::nearbyint(*acquisition) > std::nearbyint(*kilometrage))
        return {693, {}, QStringLiteral("txtKmAcquisition")};
    // An empty text is refused here too, as it is for the other Single fields below.
    if (!nombreSaisiSingle(s.pleinDepart))
        return {555, {}, QStringLiteral("txtPleinDepart")};
    if (trimBlanks(s.carburant).isEmpty())
        return {357, {}, QStringLiteral("cboCarburant")};
    if (!nombreSaisiSingle(s.achat))
        return {358, {}, QStringLiteral("txtAchat")};
    if (!nombreSaisiSingle(s.vente))
        return {359, {}, QStringLiteral("txtVente")};
    if (!nombreSaisiSingle(s.consommationMin))
        return {360, {}, QStringLiteral("txtConsommationMin")};
    if (!nombreSaisiSingle(s.consommationMax))
        return {361, {}, QStringLiteral("txtConsommationMax")};
    if (!nombreSaisiSingle(s.volumePrincipal))
        return {568, {}, QStringLiteral("txtVolumePrincipal")};
    // Without a second tank the field is not read, neither here nor in EnregistreVehicule, which
    // then stores 0.
    if (s.secondReservoir && !nombreSaisiSingle(s.volumeSecond))
        return {568, {}, QStringLiteral("txtVolumeSecond")};
    // Purchase and first service on the same day are accepted.
    if (s.dateAchat < s.dateService)
        return {619, {}, QStringLiteral("ZebCbDate3")};
    if (IndexCarburant(trimBlanks(s.carburant)) == 0)
        return {346, {}, QStringLiteral("cboCarburant")};
    // Looked up in the form that will be stored, so a registration typed "ab-1" meets an existing
    // "AB-1". A modified vehicle may find itself in slotModifie; an added one may find none.
    const int16_t existant = IndexVehiculeNomImmat(libelleSaisi(s));
    if (existant != 0 && (action != kActionModification || existant != slotModifie))
        return {362, {}, QStringLiteral("txtNom")};
    return {};
}

bool CarburantChange(int16_t slot, int16_t idCarburant)
{
    // Compares with the stored record, so it must be asked before EnregistreVehicule overwrites
    // the slot.
    const tVehicule &v = GLLesVehicules[slot];
    return v.sansCarburant == 0 && idCarburant != v.idCarburant;
}

int MarqueAncienCarburant(int16_t idVehicule, int16_t ancienCarburant)
{
    int n = 0;
    for (int row = 0; row < GLNbPleins; ++row) {
        tPlein &p = GLLesPleins[row];
        // 0 means that the fill-up names no fuel of its own. When the vehicle goes from fuel 2 to
        // fuel 3, a row holding 0 gets 2, and a row already holding 4 keeps it.
        if (p.idVehicule == idVehicule && p.idAutreCarburant == 0) {
            p.idAutreCarburant = ancienCarburant;
            ++n;
        }
    }
    return n;
}

ResultatEnregistrement EnregistreVehicule(const SaisieVehicule &s, int16_t action, int16_t slotModifie,
                                          int16_t idCarburant, const QImage &image, bool imagePresente)
{
    const bool ajout = action == kActionAjout;
    // Adding ignores slotModifie. The free slot and the id limit are tested again here, whatever
    // VerifieSaisieVehicule found earlier.
    const int16_t slot = ajout ? PremierVehiculeLibre() : slotModifie;
    if (slot < 1 || slot > NbMaxVehicules)
        throw VbError(VbErr::kSubscriptOutOfRange);
    if (ajout && GLDernierIdVehicule >= std::numeric_limits<int16_t>::max())
        throw VbError(VbErr::kOverflow);

    // The record is built whole and written at once: a failure leaves the slot
    // as it was. Periodic costs, extra-field choices and reserved fields stay.
    const tVehicule &ancien = GLLesVehicules[slot];
    tVehicule v = ancien;
    v.nom = nomSaisi(s);
    v.immatriculation = immatriculationSaisie(s);
    // A text that was not checked first raises the type mismatch here, while v is still a local
    // copy.
    const double kilometrage = exige(nombreSaisi(s.kilometrage));
    // Compared while ancien still shows the old record: it is a reference to the slot, not a copy.
    const bool kilometrageChange = !ajout && kilometrage != ancien.kilometrage;
    if (ajout || kilometrageChange)
        v.kilometrage = kilometrage;
    v.kmAcquisition = exige(nombreSaisi(s.kmAcquisition));
    v.idCarburant = idCarburant;
    v.dateService = s.dateService;
    v.dateAchat = s.dateAchat;
    v.prixAchat = exige(nombreSaisiSingle(s.achat));
    v.prixVente = exige(nombreSaisiSingle(s.vente));
    v.consommationMin = exige(nombreSaisiSingle(s.consommationMin));
    v.consommationMax = exige(nombreSaisiSingle(s.consommationMax));
    // The record's flags are integers that hold -1 for true and 0 for false.
    v.secondReservoir = s.secondReservoir ? -1 : 0;
    v.commentaire = commentaireStocke(s.commentaire);
    v.prixPleinDepart = exige(nombreSaisiSingle(s.pleinDepart));
    v.volumePrincipal = exige(nombreSaisiSingle(s.volumePrincipal));
    v.volumeSecond = s.secondReservoir ? exige(nombreSaisiSingle(s.volumeSecond)) : 0.0f;
    v.sansCarburant = s.sansCarburant ? -1 : 0;
    v.compteurDistance = s.compteurDistance ? -1 : 0;
    // A sale price above 0 is what makes a vehicle sold; otherwise no sale date is kept, whatever
    // the window held.
    v.dateVente = v.prixVente > 0 ? s.dateVente : 0;
    // Held to 0..3, so 7 is stored as 3 and a negative value as 0 before the narrowing to 8 bits.
    v.nbDecimales = static_cast<uint8_t>(std::clamp(s.decimales, 0, 3));
    v.image = imagePresente ? image : QImage();
    v.aImage = imagePresente ? -1 : 0;
    if (ajout)
        v.id = static_cast<int16_t>(GLDernierIdVehicule + 1);

    ResultatEnregistrement result;
    result.slot = slot;
    // Must come before the assignment below, after which ancien would show the new name.
    result.nomChange = !ajout && v.nom.trimmed() != ancien.nom.trimmed();
    GLLesVehicules[slot] = v;
    // The last id moves on only once the record is in its slot, so a failure above uses up no id.
    if (ajout)
        GLDernierIdVehicule = v.id;

    if (kilometrageChange) {
        // Done after the slot is written, so the recomputation finds the new odometer in the
        // table. Row 0 is a valid fill-up; a negative result means there is none.
        const int16_t premier = PremierPleinVehicule(slot);
        if (premier >= 0)
            updatePlein(premier, premier, 0);
    }
    result.venduParDefaut = v.prixVente > 0 && v.id == GLIdVehiculeCourant;
    BaseModifiee = -1;
    return result;
}

int32_t NombreEnregistrementsVehicule(int16_t idVehicule)
{
    // Wider than the 16-bit counts, whose sum can exceed 32767.
    int32_t n = 0;
    for (int row = 0; row < GLNbPleins; ++row)
        n += GLLesPleins[row].idVehicule == idVehicule ? 1 : 0;
    for (int row = 0; row < GLNbReparations; ++row)
        n += GLLesReparations[row].idVehicule == idVehicule ? 1 : 0;
    return n;
}

void EffaceVehicule(int16_t slot)
{
    // Works on the slot alone: the fill-ups and repairs stay, and the id that links them is lost.
    // A caller that still needs the id must read it first, as SupprimeVehicule does.
    tVehicule &v = GLLesVehicules[slot];
    v.nom = QString();
    v.immatriculation = QString();
    v.commentaire = QString();
    v.id = 0;
    v.idCarburant = 0;
    v.kilometrage = 0;
    v.kmAcquisition = 0;
    v.prixAchat = 0;
    v.prixVente = 0;
    v.prixPleinDepart = 0;
    v.volumePrincipal = 0;
    v.volumeSecond = 0;
    v.dateAchat = 0;
    v.dateVente = 0;
    v.dateService = 0;
    // A fresh slot is not all zeros: the consumption limits start at 5 and 10, and the distance
    // counter flag is on.
    v.consommationMin = 5;
    v.consommationMax = 10;
    v.aImage = 0;
    v.image = QImage();
    v.secondReservoir = 0;
    v.sansCarburant = 0;
    v.compteurDistance = -1;
    v.nbDecimales = 0;
    for (int k = 1; k <= kNbFraisVehicule; ++k)
        EffaceEntretienVehicule(slot, k);
    for (int j = 1; j <= NbMaxChamps; ++j) {
        v.champsPlein[j] = tLibelle30{};
        v.champsDepense[j] = tLibelle30{};
    }
}

void SupprimeVehicule(int16_t slot)
{
    // Taken before EffaceVehicule sets it to 0; the record removal below depends on it.
    const int16_t id = GLLesVehicules[slot].id;
    if (id == GLIdVehiculeCourant) {
        OrvMesgBox(Msg(295), 48, Msg(1));
        GLIdVehiculeCourant = -1;
    }
    BaseModifiee = -1;
    EffaceVehicule(slot);
    // Only this vehicle's records: a record whose vehicle is unknown for some
    // other reason is the unknown-references finder's to show, not ours to drop.
    if (id != 0) {
        retireLignesVehicule(GLLesPleins, GLNbPleins, id, {});
        retireLignesVehicule(GLLesReparations, GLNbReparations, id, {});
    }
}

int SupprimePleinsVehicule(int16_t idVehicule, const std::function<void(int16_t)> &progression)
{
    return retireLignesVehicule(GLLesPleins, GLNbPleins, idVehicule, progression);
}

int SupprimeReparationsVehicule(int16_t idVehicule, const std::function<void(int16_t)> &progression)
{
    return retireLignesVehicule(GLLesReparations, GLNbReparations, idVehicule, progression);
}

CadreImage CadrageImage(int bw, int bh, int pw, int ph)
{
    if (pw <= 0 || ph <= 0)
        throw VbError(VbErr::kDivisionByZero);
    // Box size over picture size: below 1 the picture is too large in that direction.
    const double rw = static_cast<double>(bw) / pw;
    const double rh = static_cast<double>(bh) / ph;
    const auto parHauteur = [&] {
        return CadreImage{bw / 2.0 - (pw / 2.0) * rh, 0, bw / 2.0 + (pw / 2.0) * rh, static_cast<double>(bh)};
    };
    const auto parLargeur = [&] {
        return CadreImage{0, bh / 2.0 - (ph / 2.0) * rw, static_cast<double>(bw), bh / 2.0 + (ph / 2.0) * rw};
    };
    // Only the width fits, or both match exactly: the height fills the box and the width follows.
    if (rh <= 1 && rw >= 1)
        return parHauteur();
    // Only the height fits. A 200 x 100 picture in a 100 x 100 box has rw 0.5 and rh 1, and is
    // drawn from y 25 to 75 over the full width.
    if (rh >= 1 && rw <= 1)
        return parLargeur();
    // Too large both ways: the smaller ratio decides, or the other side would overflow the box. A
    // 300 x 200 picture in a 100 x 100 box takes the full width.
    if (rh < 1 && rw < 1)
        return rw < rh ? parLargeur() : parHauteur();
    // Smaller than the box both ways: centred and not enlarged, a 50 x 50 picture running from 25
    // to 75 in a 100 x 100 box.
    return {bw / 2.0 - pw / 2.0, bh / 2.0 - ph / 2.0, bw / 2.0 + pw / 2.0, bh / 2.0 + ph / 2.0};
}

QImage LitImageVehicule(const QString &path)
{
    QImageReader reader(path);
    // The size is asked for before decoding, so an oversized picture is refused without being
    // loaded. Some formats do not report one, hence the second test on the decoded image.
    const QSize taille = reader.size();
    if (taille.isValid() && (taille.width() > kCoteMaxImage || taille.height() > kCoteMaxImage))
        throw VbError(VbErr::kOutOfMemory);
    QImage image = reader.read();
    if (image.isNull())
        throw VbError(481, reader.errorString());
    if (image.width() > kCoteMaxImage || image.height() > kCoteMaxImage)
        throw VbError(VbErr::kOutOfMemory);
    return image;
}

QStringList PiecesReponse(const QString &reponse)
{
    // "A (X)|B (Y)|" splits into two texts and an empty piece after the last bar, which is
    // dropped. An empty answer gives an empty list.
    QStringList pieces = reponse.split(QLatin1Char('|'));
    pieces.removeAll(QString());
    return pieces;
}

QList<int16_t> RetireImagesVehicules(const QString &reponse)
{
    const QStringList pieces = PiecesReponse(reponse);
    QList<int16_t> changes;
    for (int slot = 1; slot <= NbMaxVehicules; ++slot) {
        tVehicule &v = GLLesVehicules[slot];
        // Slots without a name are passed over, so they cannot be matched by their display text.
        if (v.nom.isBlank() || !pieces.contains(libelleVehicule(slot)))
            continue;
        v.aImage = 0;
        v.image = QImage();
        BaseModifiee = -1;
        changes.append(static_cast<int16_t>(slot));
    }
    return changes;
}
