/*
 * Edits one plain-text file and writes it back in the encoding and with the line ends it was read
 * with. Loading finds both from the bytes and keeps them in members that writing uses later.
 * TexteModifie links the parts: each change in the editor sets it, a load, a new text or a
 * successful write clears it, and texteAbandonnable consults it before the text is replaced or the
 * window closes. nommeFichier keeps the current path, the remembered global and the title in step.
 * The window's place is kept in the settings between sessions.
 */
#include "mainwindow/frmBlocNote.h"

#include "core/OrvMesgBox.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/Cp1252.h"
#include "platform/Modal.h"
#include "platform/SettingsStore.h"
#include "platform/Twips.h"
#include "platform/VbError.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("Position");

QAction *entree(QMenu *menu, const char *nom, const QString &caption)
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(nom));
    return action;
}

QString filtreTexte()
{
    return Msg(615) + QStringLiteral(" (*.txt)");
}

// A setting that is absent or not a number reads as 0, which Form_Activate takes as "nothing
// saved".
double reglage(const char *cle)
{
    return SettingsStore::get(kSection, QString::fromLatin1(cle), QStringLiteral("0")).toDouble();
}

void enregistreReglage(const char *cle, int pixels)
{
    // Sizes are stored in twips, not pixels, so readers must divide by kTwipsParPixel.
    SettingsStore::save(kSection, QString::fromLatin1(cle),
                        QString::number(static_cast<float>(pixels * kTwipsParPixel)));
}

// The hourglass while a file is read or written.
struct Sablier
{
    // Qt stacks override cursors, so each set needs its restore. Tying the pair to an object's
    // life gives the cursor back on an early return or an exception as well.
    Sablier() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sablier() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmBlocNote::frmBlocNote(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmBlocNote"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("bloc note"));
    resize(480, 360);

    mnuFichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
    mnuFileNew = entree(mnuFichier, "mnuFileNew", QStringLiteral("&Nouveau"));
    mnuFileOpen = entree(mnuFichier, "mnuFileOpen", QStringLiteral("&Ouvrir"));
    mnuFileSave = entree(mnuFichier, "mnuFileSave", QStringLiteral("&Enregistrer"));
    mnuFileSaveAs = entree(mnuFichier, "mnuFileSaveAs", QStringLiteral("Enregistrer &sous"));
    mnuFichier->addSeparator();
    mnuFileExit = entree(mnuFichier, "mnuFileExit", QStringLiteral("&Fermer"));

    auto *centre = new QWidget(this);
    auto *layout = new QVBoxLayout(centre);
    layout->setContentsMargins(8, 8, 8, 8);
    txtBlocNote = new QPlainTextEdit(centre);
    txtBlocNote->setObjectName(QStringLiteral("txtBlocNote"));
    txtBlocNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(txtBlocNote);
    setCentralWidget(centre);

    connect(mnuFileNew, &QAction::triggered, this, &frmBlocNote::mnuFileNew_Click);
    connect(mnuFileOpen, &QAction::triggered, this, &frmBlocNote::mnuFileOpen_Click);
    connect(mnuFileSave, &QAction::triggered, this, &frmBlocNote::mnuFileSave_Click);
    connect(mnuFileSaveAs, &QAction::triggered, this, &frmBlocNote::mnuFileSaveAs_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmBlocNote::mnuFileExit_Click);
    connect(txtBlocNote, &QPlainTextEdit::textChanged, this, &frmBlocNote::txtBlocNote_Change);

    Form_Load();
}

void frmBlocNote::Form_Load()
{
    TraduireFeuille(this);
    // A copy is needed: nommeFichier below overwrites the global.
    const QString dernier = GLLastBlocNoteFile;
    // nommeFichier stores the "untitled" caption in the global in place of an empty path, so that
    // caption must be recognised here and not opened as a file name.
    const bool sansTitre = dernier.isEmpty() || dernier == Msg(614);
    nommeFichier(sansTitre ? QString() : dernier);
    TexteModifie = false;
    // The remembered file opens whatever its size; a file gone meanwhile is
    // reported and stays the current file, so that Save writes it again.
    if (!sansTitre)
        ChargeFichierTexte(dernier);
}

void frmBlocNote::nommeFichier(const QString &path)
{
    m_fichier = path;
    GLLastBlocNoteFile = path.isEmpty() ? Msg(614) : path;
    setWindowTitle(Msg(613) + QStringLiteral(" - ") + GLLastBlocNoteFile);
}

bool frmBlocNote::ChargeFichierTexte(const QString &path)
{
    QFile file(path);
    // Nothing has been touched yet: on failure the text, the current name and the modified mark
    // stay as they were.
    if (!file.open(QIODevice::ReadOnly)) {
        OrvMesgBox(Msg(617, path), 48, Msg(2));
        return false;
    }
    Sablier sablier;
    nommeFichier(path);
    // Other Linux programs write UTF-8; the original platform wrote the ANSI
    // code page. The bytes tell which, and the file is saved back in it.
    const QByteArray octets = file.readAll();
    // The decoder's error state makes the choice. A lone byte E9 followed by a plain letter is
    // invalid UTF-8, so the whole file is read again as Windows-1252, where it is "é"; the pair C3
    // A9 is valid and gives the same letter. Pure ASCII is valid UTF-8 and is treated as such.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texte = utf8(octets);
    m_utf8 = !utf8.hasError();
    if (!m_utf8)
        texte = Cp1252::decode(octets);
    // A text with no line break at all gets the Windows line end for any lines added later.
    if (texte.contains(QLatin1String("\r\n")))
        m_finDeLigne = QStringLiteral("\r\n");
    else if (texte.contains(QLatin1Char('\n')))
        m_finDeLigne = QStringLiteral("\n");
    else
        m_finDeLigne = QStringLiteral("\r\n");
    QString affiche = texte;
    affiche.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtBlocNote->setPlainText(affiche);
    // Must follow setPlainText, whose textChanged signal has just set the mark through
    // txtBlocNote_Change.
    TexteModifie = false;
    return true;
}

QString frmBlocNote::DemandeNomFichierTexte(const QString &initialName)
{
    // Cancelling arrives as an exception and becomes an empty name, which the callers test; other
    // errors go on up.
    try {
        return Modal::saveFileName(this, QString(), initialName, filtreTexte());
    } catch (const VbError &e) {
        if (e.number() == VbErr::kCancel)
            return {};
        throw;
    }
}

bool frmBlocNote::EcrireFichierTexte(const QString &path)
{
    // The text as typed, with the file's own line ends and nothing added, so
    // that a file opened and saved again keeps its bytes.
    QString texte = txtBlocNote->document()->toRawText();
    // The raw text separates paragraphs with U+2029 and soft breaks with U+2028, and both must
    // become real line ends. With "\r\n", the lines "a" and "b" are written as four characters.
    // Unlike toPlainText, the raw text also keeps no-break spaces.
    texte.replace(QChar::ParagraphSeparator, m_finDeLigne);
    texte.replace(QChar::LineSeparator, m_finDeLigne);
    QString erreur;
    {
        // The inner block ends before the error message, so the box does not appear under the
        // hourglass.
        Sablier sablier;
        // QSaveFile writes beside the target and replaces it at commit, so a failed write leaves
        // the old file whole.
        QSaveFile file(path);
        const QByteArray octets = m_utf8 ? texte.toUtf8() : Cp1252::encode(texte);
        if (!file.open(QIODevice::WriteOnly) || file.write(octets) != octets.size() || !file.commit())
            erreur = GMsg(4, path);
    }
    if (!erreur.isEmpty()) {
        Modal::msgBox(erreur, Modal::Exclamation, QStringLiteral("Odomia"));
        return false;
    }
    // Reached on success only: after a failure the former name stays current and the text still
    // counts as modified.
    nommeFichier(path);
    TexteModifie = false;
    return true;
}

bool frmBlocNote::EnregistrerTexte()
{
    const QString file = m_fichier.isEmpty() ? DemandeNomFichierTexte(QString()) : m_fichier;
    if (file.isEmpty())
        return false;
    // The result of the write is not returned: true means that a name was available. To know
    // whether the text was saved, test TexteModifie, as texteAbandonnable does.
    EcrireFichierTexte(file);
    return true;
}

bool frmBlocNote::texteAbandonnable()
{
    if (!TexteModifie)
        return true;
    OrvMesgBox(Msg(612), 35, Msg(613));
    // 6 saves first, 7 drops the changes, and any other answer keeps the text and stops the
    // caller.
    switch (GLReponseMsgBox) {
    case 6:
        // Only a text that reached its file may be replaced.
        EnregistrerTexte();
        return !TexteModifie;
    case 7:
        return true;
    default:
        return false;
    }
}

void frmBlocNote::NouveauTexte()
{
    if (!texteAbandonnable())
        return;
    txtBlocNote->clear();
    nommeFichier(QString());
    m_finDeLigne = QStringLiteral("\r\n");
    m_utf8 = true;
    // Last, because clear() may have set the mark again through the change signal.
    TexteModifie = false;
}

void frmBlocNote::OuvrirFichierTexte()
{
    // Asked before the file dialog opens; if that dialog is then cancelled, the present text stays
    // in the window.
    if (!texteAbandonnable())
        return;
    QString file;
    try {
        file = Modal::openFileName(this, QString(), QString(), filtreTexte());
    } catch (const VbError &e) {
        if (e.number() == VbErr::kCancel)
            return;
        throw;
    }
    const QFileInfo info(file);
    // A size of exactly 65000 bytes passes. The limit is tested here and not in
    // ChargeFichierTexte, so it does not hold for the file reopened at start.
    if (!info.isFile() || info.size() > kTailleMax) {
        OrvMesgBox(Msg(616), 48, Msg(2));
        return;
    }
    ChargeFichierTexte(file);
}

void frmBlocNote::EnregistrerSous()
{
    const QString file = DemandeNomFichierTexte(m_fichier.isEmpty() ? Msg(614) + QStringLiteral(".txt") : m_fichier);
    if (!file.isEmpty())
        EcrireFichierTexte(file);
}

void frmBlocNote::mnuFileNew_Click()
{
    NouveauTexte();
}

void frmBlocNote::mnuFileOpen_Click()
{
    OuvrirFichierTexte();
}

void frmBlocNote::mnuFileSave_Click()
{
    EnregistrerTexte();
}

void frmBlocNote::mnuFileSaveAs_Click()
{
    EnregistrerSous();
}

void frmBlocNote::mnuFileExit_Click()
{
    close();
}

void frmBlocNote::txtBlocNote_Change()
{
    TexteModifie = true;
}

void frmBlocNote::Form_Activate()
{
    const double top = reglage("BlocNoteTop");
    const double left = reglage("BlocNoteLeft");
    const double height = reglage("BlocNoteHeight");
    const double width = reglage("BlocNoteWidth");
    // Without a saved size the default one from the constructor stays; a position alone is not
    // applied.
    if (width != 0 && height != 0)
        setGeometry(static_cast<int>(left / kTwipsParPixel), static_cast<int>(top / kTwipsParPixel),
                    static_cast<int>(width / kTwipsParPixel), static_cast<int>(height / kTwipsParPixel));
}

void frmBlocNote::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only the gain is
    // wanted.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmBlocNote::closeEvent(QCloseEvent *event)
{
    // geometry() leaves out the window frame, as setGeometry does, so the saved values can be
    // reapplied without drift. They are saved before the question, hence even when the user then
    // chooses to stay.
    const QRect g = geometry();
    enregistreReglage("BlocNoteTop", g.top());
    enregistreReglage("BlocNoteLeft", g.left());
    enregistreReglage("BlocNoteHeight", g.height());
    enregistreReglage("BlocNoteWidth", g.width());
    // A changed text is saved, dropped or kept open, as the user answers.
    if (!texteAbandonnable()) {
        // An ignored close keeps the window open, so WA_DeleteOnClose does not destroy it with the
        // unsaved text.
        event->ignore();
        return;
    }
    event->accept();
}
