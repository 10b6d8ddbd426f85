#pragma once

// The password slots of a data file and their three forms:
// - empty: GLMotDePasseDefaut (an empty text counts as empty too);
// - legacy: the 20 characters that crypt_mdp gives, as files of versions
//   "4.3" and "4.4" hold them;
// - safe: "pbkdf2-sha256$<iterations>$<salt>$<digest>" (base64 salt and
//   digest), a salted PBKDF2-HMAC-SHA256 digest; every password this program
//   stores is stored so.

#include "store/RecordArrays.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <cstdint>

using MotsDePasse = BoundedArray<QString, 1, 3>;

// The key derivations made so far: each costs up to seconds, and the tests
// count them.
inline std::atomic<int> derivationsMotDePasse{0};

// Iterations given to a new safe form; a stored form keeps its own count.
constexpr int32_t kIterationsMotDePasse = 600000;
// A stored count above this is refused as damaged: a crafted count would make
// each wrong password cost seconds per slot.
constexpr int32_t kIterationsMotDePasseMax = 4 * kIterationsMotDePasse;
constexpr int kTailleSelMotDePasse = 16;
constexpr int kTailleEmpreinteMotDePasse = 32;

// The empty-slot marker: crypt_mdp of our own 20-character sequence.
QString ConstruitMotDePasseDefaut();
// Builds GLMotDePasseDefaut (the start-up does it before any data file is read).
void InitMotDePasseDefaut();
// GLMotDePasseDefaut, built first when nobody has built it yet.
const QString &MotDePasseDefaut();

// The legacy scrambler. text is replaced by its padded form.
QString crypt_mdp(QString &text);

bool MotDePasseVide(const QString &slot);
bool MotDePasseSur(const QString &slot);
bool MotDePasseLegacy(const QString &slot);
// True when at least one slot holds a password.
bool MotsDePasseDefinis(const MotsDePasse &motsDePasse);

// The safe form of a password, with a fresh random salt.
QString FormeSureMotDePasse(const QString &password, int32_t iterations = kIterationsMotDePasse);
// The safe form from its parts (the data file stores them apart); "" when the
// parts cannot be a safe form.
QString FormeSureDepuis(int32_t iterations, const QByteArray &salt, const QByteArray &digest);
// The parts of a safe form; false when slot is not one.
bool PartiesFormeSure(const QString &slot, int32_t &iterations, QByteArray &salt, QByteArray &digest);

// Whether the typed text opens one slot. A blank text (empty after trimming)
// opens exactly the empty slots; otherwise a legacy slot opens when it equals
// crypt_mdp of the text as typed, a safe slot when the digest verifies, and
// an empty slot never.
bool MotDePasseCorrespond(const QString &typed, const QString &slot);

// The level slot i grants: 3 for slot 1, 2 for slot 2, 1 for slot 3.
int16_t NiveauEmplacement(int slot);

// The access level the typed text gives against the slots: the highest level
// of a slot it opens (slots 1, 2 and 3 are tried in turn and the first that
// opens gives the level); 0 when none matches. A blank text opens an empty
// slot only when its level is below that of every slot that holds a
// password, so a blank entry never outranks a password. matchedLegacy, when
// given, receives the legacy slots that the text opens, in slot order.
int16_t NiveauAccesPour(const MotsDePasse &motsDePasse, const QString &typed, QList<int> *matchedLegacy = nullptr);
// The same test for one slot (the removal check).
bool EmplacementOuvert(const MotsDePasse &motsDePasse, int slot, const QString &typed);

// The text of status panel 5 for a level: "" for 0, messages 717 to 719;
// 717 (read-only) for any level while the open file is read-only here.
QString TexteNiveauAcces(int16_t level);
