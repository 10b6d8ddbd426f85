/*
 * Keeps, recognises and checks the passwords of a data file's three slots, and turns a typed
 * password into an access level. A slot is empty, in the safe form (PBKDF2 with its own salt and
 * iteration count) or, failing both, legacy (the scramble of crypt_mdp). NiveauAccesPour() tries
 * the slots through EmplacementOuvert(), which leaves a typed password to MotDePasseCorrespond():
 * that one works out the slot's form again from the typed text and compares the two.
 */
#include "store/MotDePasse.h"

#include "core/Translate.h"
#include "platform/Cp1252.h"
#include "store/AccesBase.h"
#include "store/FixedText.h"
#include "store/Tables.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>

namespace {

// The sequence whose scrambled form marks an empty slot in the files of
// versions "4.3" and "4.4". Changing it makes every empty slot of an existing
// file read as a password nobody knows: it is fixed for good.
const QString kSourceMotDePasseDefaut = QStringLiteral("OdomiaSansMotDePasse");
constexpr int kLongueurEmplacement = 20;

const QString kPrefixeSur = QStringLiteral("pbkdf2-sha256$");

// One code-page byte per character, as the original's Asc read them.
QByteArray octets(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text)
        out.append(Cp1252::encode(QString(c)).left(1));
    return out;
}

// Goes through all the bytes even after a difference, so that the time taken does not tell where
// the first one is. Only a difference of length returns early.
bool egalTempsConstant(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray derive(const QString &password, const QByteArray &salt, int32_t iterations)
{
    // The password goes in as UTF-8 and unpadded, unlike in crypt_mdp(). Another encoding would
    // give other digests for accented letters, and stored slots would no longer match.
    const QByteArray cle = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                                              iterations, kTailleEmpreinteMotDePasse);
    ++derivationsMotDePasse;
    return cle;
}

} // namespace

QString ConstruitMotDePasseDefaut()
{
    // A copy, since crypt_mdp() may lengthen its argument. The source must keep at least 20
    // characters: a shorter one would be padded from MotDePasseDefaut(), which is still being
    // built here, and the calls would never end.
    QString source = kSourceMotDePasseDefaut;
    return crypt_mdp(source);
}

void InitMotDePasseDefaut()
{
    GLMotDePasseDefaut = ConstruitMotDePasseDefaut();
}

const QString &MotDePasseDefaut()
{
    if (GLMotDePasseDefaut.isEmpty())
        InitMotDePasseDefaut();
    return GLMotDePasseDefaut;
}

// Pads the caller's text in place to 20 characters with the tail of the default form (8 characters
// take its last 12), reverses it, then shifts each byte by the length: down at odd positions, up
// at even ones. With length 20, 65 becomes 45 at an odd position and 85 at an even one; past the
// ends it wraps, 10 giving 225 and 240 giving 5. A longer text is not cut.
QString crypt_mdp(QString &text)
{
    if (text.size() < kLongueurEmplacement)
        text += MotDePasseDefaut().mid(text.size(), kLongueurEmplacement - text.size());
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    const QByteArray codes = octets(reversed);
    const int length = static_cast<int>(codes.size());
    QByteArray out(length, '\0');
    for (int i = 1; i <= length; ++i) {
        const int c = static_cast<unsigned char>(codes[i - 1]);
        int code;
        if (i % 2 == 1)
            code = c - length < 0 ? 255 - ((c + length) % 255) : c - length;
        else
            code = c + length <= 255 ? c + length : (c + length) % 255;
        out[i - 1] = static_cast<char>(code);
    }
    return Cp1252::decode(out);
}

bool MotDePasseVide(const QString &slot)
{
    return slot.isEmpty() || slot == MotDePasseDefaut();
}

bool MotDePasseSur(const QString &slot)
{
    int32_t iterations = 0;
    QByteArray salt, digest;
    return PartiesFormeSure(slot, iterations, salt, digest);
}

// Legacy is what remains, so a slot with the safe prefix but a malformed rest counts as legacy
// too.
bool MotDePasseLegacy(const QString &slot)
{
    return !MotDePasseVide(slot) && !MotDePasseSur(slot);
}

bool MotsDePasseDefinis(const MotsDePasse &motsDePasse)
{
    return std::any_of(motsDePasse.begin(), motsDePasse.end(), [](const QString &s) { return !MotDePasseVide(s); });
}

// The salt is drawn anew at each call, so the same password gives a different text each time:
// compare with MotDePasseCorrespond(), not by equality.
QString FormeSureMotDePasse(const QString &password, int32_t iterations)
{
    QByteArray salt(kTailleSelMotDePasse, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return FormeSureDepuis(iterations, salt, derive(password, salt, iterations));
}

QString FormeSureDepuis(int32_t iterations, const QByteArray &salt, const QByteArray &digest)
{
    // The same limits as PartiesFormeSure() sets when reading. The empty text returned for a
    // refused part would read as a slot without a password, so test it before storing it.
    if (iterations < 1 || iterations > kIterationsMotDePasseMax || salt.size() != kTailleSelMotDePasse ||
        digest.size() != kTailleEmpreinteMotDePasse)
        return {};
    return kPrefixeSur + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64()) +
           QLatin1Char('$') + QString::fromLatin1(digest.toBase64());
}

// The three results are written only once every check has passed; on false they keep their values.
bool PartiesFormeSure(const QString &slot, int32_t &iterations, QByteArray &salt, QByteArray &digest)
{
    // A legacy slot is 20 characters: never long enough to pass for this form.
    if (slot.size() <= kLongueurEmplacement || !slot.startsWith(kPrefixeSur))
        return false;
    const QStringList parts = slot.mid(kPrefixeSur.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int32_t n = parts[0].toInt(&ok);
    // Strict decoding: a stray character refuses the slot instead of being skipped.
    const auto s = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto d = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!ok || n < 1 || n > kIterationsMotDePasseMax || !s || !d || (*s).size() != kTailleSelMotDePasse ||
        (*d).size() != kTailleEmpreinteMotDePasse)
        return false;
    iterations = n;
    salt = *s;
    digest = *d;
    return true;
}

bool MotDePasseCorrespond(const QString &typed, const QString &slot)
{
    // Blanks alone count as no password. Any other text is compared as typed, its outer blanks
    // included.
    if (trimBlanks(typed).isEmpty())
        return MotDePasseVide(slot);
    // Needed before the comparison below: the source text of the default form would otherwise
    // scramble to the empty mark and match.
    if (MotDePasseVide(slot))
        return false;
    int32_t iterations = 0;
    QByteArray salt, digest;
    if (PartiesFormeSure(slot, iterations, salt, digest))
        return egalTempsConstant(derive(typed, salt, iterations), digest);
    QString padded = typed;
    return egalTempsConstant(octets(crypt_mdp(padded)), octets(slot));
}

// Slot 1 gives level 3, slot 2 level 2 and slot 3 level 1.
int16_t NiveauEmplacement(int slot)
{
    return static_cast<int16_t>(4 - slot);
}

bool EmplacementOuvert(const MotsDePasse &motsDePasse, int slot, const QString &typed)
{
    if (!trimBlanks(typed).isEmpty())
        return MotDePasseCorrespond(typed, motsDePasse[slot]);
    if (!MotDePasseVide(motsDePasse[slot]))
        return false;
    // Without a password, an empty slot opens only if no lower level is protected. With a password
    // in slot 2 alone, slot 1 stays shut and slot 3 opens, giving level 1; with none at all, slot
    // 1 opens.
    for (int i = 1; i <= 3; ++i) {
        if (!MotDePasseVide(motsDePasse[i]) && NiveauEmplacement(i) < NiveauEmplacement(slot))
            return false;
    }
    return true;
}

// Returns 0 when no slot opens. matchedLegacy may be null; slots are appended to it without
// clearing it first.
int16_t NiveauAccesPour(const MotsDePasse &motsDePasse, const QString &typed, QList<int> *matchedLegacy)
{
    // Slot 1 grants the highest level: tried from it, the first slot that
    // opens is the level, and the safe slots after it, each a costly
    // derivation, are not tried. The legacy slots after it cost nothing and
    // are still compared, so that each one this password opens is stored
    // safely.
    int16_t level = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        const bool legacy = MotDePasseLegacy(motsDePasse[slot]);
        if ((level > 0 && !legacy) || !EmplacementOuvert(motsDePasse, slot, typed))
            continue;
        if (level == 0)
            level = NiveauEmplacement(slot);
        if (matchedLegacy && legacy)
            matchedLegacy->append(slot);
    }
    return level;
}

QString TexteNiveauAcces(int16_t level)
{
    // A file opened read-only here is read-only whatever its password gave.
    if (GLLectureSeule != 0)
        return Msg(717);
    // Levels 1 to 3 take messages 717 to 719, so read-only above shares the text of level 1. Any
    // other level gives an empty text.
    return level >= 1 && level <= 3 ? Msg(716 + level) : QString();
}
