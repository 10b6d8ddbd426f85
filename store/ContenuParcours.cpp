/*
 * Turns the bytes of the reference file into a ContenuParcours and back, and builds one from the
 * tables in memory. The format has no section markers: lisSections and octetsParcours must go
 * through the same fields, widths and order, or everything after the first difference is misread.
 * The reader adapts to the version it finds, while the writer has a single layout. Lists made from
 * memory hold only named entries, so their positions need not match the table slots; the ids tell
 * entries apart.
 */
#include "store/ContenuParcours.h"

#include "platform/BinaryIO.h"
#include "platform/Cp1252.h"
#include "store/FichierParcours.h"
#include "store/VersionProgramme.h"
#include "store/dataBase.h"

#include <algorithm>

namespace {

// The reserved block before the tanks: 304 bytes from version 4.4 on.
constexpr int kReserveAncien = 300;
// The writer uses this length whatever version the content was read from.
constexpr int kReserve44 = 304;

const QString kVersion43 = QStringLiteral("4.3");
const QString kVersion44 = QStringLiteral("4.4");

// ---------------------------------------------------------------------------
// Reading

QByteArray litCompte(SpanReader &in)
{
    // The length is read unsigned although ecritCompte writes it as a signed integer: 40000 bytes
    // are stored as -25536 and read back here as 40000.
    const auto length = in.read<quint16>();
    return in.readBytes(length).toByteArray();
}

// The version field up to its first NUL, without blanks.
QString versionLue(const QString &field)
{
    // A field holding "4.3" and two NULs has its first NUL at 3, so the left three characters
    // remain; without a NUL the whole field is kept.
    const qsizetype nul = field.indexOf(QChar(0));
    return trimBlanks(nul < 0 ? field : field.left(nul));
}

// A list of fixed slots: next id, count, then that many records.
template <typename Entry, typename Record> void lisListe(SpanReader &in, ListeParcours<Entry> &liste, Record &&record)
{
    // Both numbers go straight into the list, so they survive if a record further on cannot be
    // read. The record callback must consume exactly one record's bytes.
    liste.prochainId = in.readInteger();
    liste.compte = in.readInteger();
    // A zero or negative count reads no record and raises nothing. The int index can pass 32767,
    // the largest count, and so end the loop.
    for (int k = 1; k <= *liste.compte; ++k)
        liste.entrees.push_back(record());
}

tLibelle20 litLibelle20(SpanReader &in)
{
    tLibelle20 e;
    e.id = in.readInteger();
    e.nom = in.readFixedText(20);
    return e;
}

void lisSections(SpanReader &in, ContenuParcours &c)
{
    using S = ContenuParcours;
    // Each section is named before its first byte is read, so when a read raises an error atteinte
    // already tells where it happened.
    c.atteinte = S::Version;
    c.version = versionLue(in.readFixedText(5));

    c.atteinte = S::TypesParcours;
    lisListe(in, c.typesParcours, [&] { return litLibelle20(in); });
    c.atteinte = S::Carburants;
    lisListe(in, c.carburants, [&] { return litLibelle20(in); });
    // Eight bytes whose content is not kept; the writer fills them with zeros.
    in.readBytes(8);

    c.atteinte = S::Pays;
    lisListe(in, c.pays, [&] {
        tPays p;
        p.id = in.readInteger();
        p.nom = in.readFixedText(30);
        return p;
    });

    c.atteinte = S::Monnaies;
    lisListe(in, c.monnaies, [&] {
        tMonnaie m;
        m.id = in.readInteger();
        m.nom = in.readFixedText(20);
        m.url = in.readFixedText(100);
        m.code = in.readFixedText(3);
        return m;
    });

    c.atteinte = S::Villes;
    c.villes.prochainId = in.readInteger();
    c.villes.compte = in.readInteger();
    if (*c.villes.compte < 0)
        throw VbError(VbErr::kSubscriptOutOfRange);
    // The count is the next free row, one more than the number of records: 5 stands for four
    // cities, and both 0 and 1 for none. It is kept as read, so after empty rows are dropped it
    // can exceed the entries by more than one.
    for (int i = 1; i <= *c.villes.compte - 1; ++i) {
        tVille v;
        v.departement = in.readInteger();
        v.id = in.readInteger();
        v.nom = in.readFixedText(30);
        v.idPays = in.readInteger();
        // An empty row of an older writer: dropped, the rest close up.
        if (v.id == 0 && v.departement == 0 && v.idPays == 0)
            continue;
        c.villes.entrees.push_back(v);
    }

    c.atteinte = S::Entretiens;
    c.entretiens.prochainId = in.readInteger();
    c.entretiens.compte = in.readInteger();
    if (*c.entretiens.compte < 0)
        throw VbError(VbErr::kSubscriptOutOfRange);
    // Same convention as the cities: the last record is at count minus one.
    for (int i = 1; i <= *c.entretiens.compte - 1; ++i) {
        tLibelle30 e;
        e.id = in.readInteger();
        e.libelle = in.readFixedText(30);
        c.entretiens.entrees.push_back(e);
    }

    // The length depends on the version read above; four bytes too many or too few would shift the
    // tanks and all that follows.
    in.readBytes(c.version == kVersion44 ? kReserve44 : kReserveAncien);
    in.readInteger();

    c.atteinte = S::Cuves;
    lisListe(in, c.cuves, [&] {
        tCuve t;
        t.id = in.readInteger();
        t.nom = in.readFixedText(30);
        t.idCarburant = in.readInteger();
        t.capacite = in.readLong();
        t.niveauAlerte = in.readLong();
        t.niveau = in.readLong();
        return t;
    });

    c.atteinte = S::Operations;
    const int16_t nbOperations = std::max<int16_t>(in.readInteger(), 0);
    for (int i = 0; i < nbOperations; ++i) {
        tOperationCuve o;
        o.commentaire = in.readCountedText();
        o.idCuve = in.readInteger();
        o.dateOperation = in.readDate();
        o.quantite = in.readSingle();
        o.montant = in.readSingle();
        o.prixUnitaire = in.readSingle();
        o.pieceJointe = in.readFixedText(260);
        o.niveau = in.readLong();
        c.operations.push_back(o);
    }

    // The usage log, when the version has one and the file goes that far.
    c.atteinte = S::Journal;
    // A file that ends right after the operations is still valid and leaves journal unset.
    if ((c.version == kVersion43 || c.version == kVersion44) && !in.atEnd()) {
        const int16_t nbEntrees = in.readInteger();
        if (nbEntrees < 0)
            throw VbError(VbErr::kSubscriptOutOfRange);
        // Set before the loop, so a log with no entries differs from no log at all, and the
        // entries read before an error are kept.
        c.journal.emplace();
        for (int i = 1; i <= nbEntrees; ++i) {
            tJournalOuverture j;
            // The scrambling works on bytes, so it is undone before the text is decoded;
            // ecritChaineJournal goes the other way, encoding first. The second argument is 0 for
            // reading and -1 for writing.
            j.ordinateur = Cp1252::decode(crypterOctets(litCompte(in), 0));
            j.utilisateur = Cp1252::decode(crypterOctets(litCompte(in), 0));
            j.fichier = Cp1252::decode(crypterOctets(litCompte(in), 0));
            j.nbOuvertures = in.readLong();
            j.secondes = in.readLong();
            j.derniereOuverture = in.readDate();
            c.journal->push_back(j);
        }
    }
    // Reached only when no read raised an error, so Fin means the whole content was taken.
    c.atteinte = S::Fin;
}

// ---------------------------------------------------------------------------
// Writing

void ecritCompte(BufferWriter &out, const QByteArray &bytes)
{
    out.writeInteger(static_cast<int16_t>(bytes.size()));
    out.writeBytes(bytes);
}

// A usage-log string: trimmed, then scrambled; the count is its length.
void ecritChaineJournal(BufferWriter &out, const QString &text)
{
    ecritCompte(out, crypterOctets(Cp1252::encode(trimBlanks(text)), -1));
}

// The count written is the number of entries held, not liste.compte, so entries can be added or
// removed without keeping compte in step.
template <typename Entry, typename Record>
void ecritListe(BufferWriter &out, const ListeParcours<Entry> &liste, Record &&record)
{
    out.writeInteger(liste.prochainId);
    out.writeInteger(static_cast<int16_t>(liste.entrees.size()));
    for (const Entry &e : liste.entrees)
        record(e);
}

// The named slots of a fixed table, in slot order.
template <typename Entry, int N> std::vector<Entry> nommees(const BoundedArray<Entry, 1, N> &table)
{
    std::vector<Entry> out;
    // Blank slots are left out, so the result is dense and an entry's position no longer gives its
    // slot.
    for (const Entry &e : table)
        if (!e.nom.isBlank())
            out.push_back(e);
    return out;
}

} // namespace

void lisContenuParcours(const QByteArray &bytes, ContenuParcours &contenu)
{
    SpanReader in(bytes);
    // The caller's object is filled in place, which is how the sections already read outlive an
    // error.
    lisSections(in, contenu);
}

ContenuParcours contenuParcours(const QByteArray &bytes)
{
    // A local object: when the read raises an error, nothing of a partial content reaches the
    // caller.
    ContenuParcours contenu;
    lisContenuParcours(bytes, contenu);
    return contenu;
}

int32_t secondesSessionEnCours()
{
    // Zero means that no session start has been recorded.
    if (GLDebutSession == 0)
        return 0;
    const qint64 s = Ole::toDateTime(GLDebutSession).secsTo(Ole::toDateTime(Ole::now()));
    // A clock set back since the start gives a negative difference, which counts as 0 seconds.
    return static_cast<int32_t>(std::clamp<qint64>(s, 0, INT32_MAX));
}

ContenuParcours contenuEnMemoire(int32_t secondesSession)
{
    ContenuParcours c;
    c.version = versionFichiers();
    c.typesParcours = {GLProchainIdTypeParcours, {}, nommees(GLLesTypesParcours)};
    c.carburants = {GLProchainIdCarburant, {}, nommees(GLLesCarburants)};
    c.pays = {GLProchainIdPays, {}, {}};
    for (const tPays &p : GLLesPays) {
        // The third member is left empty because the file does not hold it; content from memory
        // then compares with content read from the file.
        if (!p.nom.isBlank())
            c.pays.entrees.push_back(tPays{p.id, p.nom, {}});
    }
    c.monnaies = {GLProchainIdMonnaie, {}, nommees(GLLesMonnaies)};
    c.villes.prochainId = GLProchainIdVille;
    // GLNbVilles is the next free row, so the last city is at GLNbVilles - 1; the maintenance
    // kinds below count the same way.
    for (int row = 1; row <= GLNbVilles - 1; ++row) {
        if (!std::as_const(GLLesVilles)[row].nom.isBlank())
            c.villes.entrees.push_back(std::as_const(GLLesVilles)[row]);
    }
    c.entretiens.prochainId = GLProchainIdEntretien;
    for (int row = 1; row <= GLNbEntretiens - 1; ++row) {
        if (!std::as_const(GLLesEntretiens)[row].libelle.isBlank())
            c.entretiens.entrees.push_back(std::as_const(GLLesEntretiens)[row]);
    }
    c.cuves = {GLProchainIdCuve, {}, nommees(GLLesCuves)};
    // Operations are numbered from 0, unlike the openings below, which run from 1 to
    // GLNbOuvertures inclusive.
    for (int i = 0; i < GLNbOperationsCuve; ++i)
        c.operations.push_back(GLLesOperationsCuve[i]);
    c.journal.emplace();
    for (int i = 1; i <= GLNbOuvertures; ++i) {
        tJournalOuverture j = GLLesOuvertures[i];
        // The sum is made in 64 bits and then capped: 2147483000 + 1000 would pass the 32-bit
        // limit, so 2147483647 is stored instead.
        if (i == GLOuvertureCourante)
            j.secondes = static_cast<int32_t>(std::min<qint64>(qint64(j.secondes) + secondesSession, INT32_MAX));
        c.journal->push_back(j);
    }
    return c;
}

QByteArray octetsParcours(const ContenuParcours &c)
{
    QByteArray bytes;
    BufferWriter out(bytes);
    // The version comes from the program, not from c.version, so content read from an older file
    // is written in the current format.
    out.writeFixedText(versionFichiers(), 5);

    auto libelle20 = [&](const tLibelle20 &e) {
        out.writeInteger(e.id);
        out.writeFixedText(e.nom, 20);
    };
    ecritListe(out, c.typesParcours, libelle20);
    ecritListe(out, c.carburants, libelle20);
    out.writeBytes(QByteArray(8, '\0'));
    ecritListe(out, c.pays, [&](const tPays &p) {
        out.writeInteger(p.id);
        out.writeFixedText(p.nom, 30);
    });
    ecritListe(out, c.monnaies, [&](const tMonnaie &m) {
        out.writeInteger(m.id);
        out.writeFixedText(m.nom, 20);
        out.writeFixedText(m.url, 100);
        out.writeFixedText(m.code, 3);
    });

    // The count written for cities and kinds is always the number of records
    // that follow it plus one, so a gap left in memory cannot make the reader
    // take the next section for a record.
    out.writeInteger(c.villes.prochainId);
    out.writeInteger(static_cast<int16_t>(c.villes.entrees.size() + 1));
    for (const tVille &v : c.villes.entrees) {
        out.writeInteger(v.departement);
        out.writeInteger(static_cast<int16_t>(v.id));
        out.writeFixedText(v.nom, 30);
        out.writeInteger(v.idPays);
    }
    out.writeInteger(c.entretiens.prochainId);
    // Two kinds write 3 and an empty list writes 1; the reader stops at count minus one and takes
    // two records, or none.
    out.writeInteger(static_cast<int16_t>(c.entretiens.entrees.size() + 1));
    for (const tLibelle30 &e : c.entretiens.entrees) {
        out.writeInteger(e.id);
        out.writeFixedText(e.libelle, 30);
    }

    out.writeBytes(QByteArray(kReserve44, ' '));
    // Matches the integer the reader takes after the reserved block and discards.
    out.writeInteger(0);

    ecritListe(out, c.cuves, [&](const tCuve &t) {
        out.writeInteger(t.id);
        out.writeFixedText(t.nom, 30);
        out.writeInteger(t.idCarburant);
        out.writeLong(t.capacite);
        out.writeLong(t.niveauAlerte);
        out.writeLong(t.niveau);
    });

    out.writeInteger(static_cast<int16_t>(c.operations.size()));
    for (const tOperationCuve &o : c.operations) {
        out.writeCountedText(o.commentaire.trimmed());
        out.writeInteger(o.idCuve);
        out.writeDate(o.dateOperation);
        out.writeSingle(o.quantite);
        out.writeSingle(o.montant);
        out.writeSingle(o.prixUnitaire);
        out.writeFixedText(o.pieceJointe, 260);
        out.writeLong(o.niveau);
    }

    const std::vector<tJournalOuverture> aucun;
    // Content without a log writes a count of 0, so the section is present in the file either way.
    // The empty vector is a named local because the reference must stay valid through the loop
    // below.
    const std::vector<tJournalOuverture> &journal = c.journal ? *c.journal : aucun;
    out.writeInteger(static_cast<int16_t>(journal.size()));
    for (const tJournalOuverture &j : journal) {
        ecritChaineJournal(out, j.ordinateur);
        ecritChaineJournal(out, j.utilisateur);
        ecritChaineJournal(out, j.fichier);
        out.writeLong(j.nbOuvertures);
        out.writeLong(j.secondes);
        out.writeDate(j.derniereOuverture);
    }
    return bytes;
}
