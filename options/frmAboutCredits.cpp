/*
 * Shows the about window, with system facts and credits that scroll upwards in a small picture.
 * The credits start as tagged text, which ParseCredits turns into styled lines; at each timer tick
 * dessineCredits paints them all at the current offset and returns the next offset and the delay
 * before the next tick. The window keeps the lines, the offset and the image buffer between ticks.
 * ShowAboutCredits must set the lines and the offset before it starts the timer. The painting
 * functions take all they need as arguments and do not touch the window.
 */
#include "options/frmAboutCredits.h"

#include "core/ApplicationLink.h"
#include "core/Controles.h"
#include "core/GLError.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "core/VersionProgramme.h"
#include "core/mTavCommon.h"
#include "options/LabelCliquable.h"
#include "options/OutilsFenetres.h"
#include "options/frmDependance.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/VbColor.h"
#include "platform/ZebButton6.h"
#include "store/MainWindowLink.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kLargeurBuffer = 403; // 6045 x 2775 twips at 15 twips a pixel
constexpr int kHauteurBuffer = 185;

// The buffer's background: dark along its top and bottom edges.
void fond(QImage &buffer)
{
    // This painter ends with the function, as it must: a QImage takes one active painter at a
    // time, and dessineCredits opens its own next.
    QPainter p(&buffer);
    const QRectF tout(QPointF(0, 0), buffer.deviceIndependentSize());
    QLinearGradient degrade(0, 0, 0, tout.height());
    degrade.setColorAt(0, Qt::black);
    // On 185 pixels the dark bands fade out over the first 37 and the last 37.
    degrade.setColorAt(0.2, QColor(235, 235, 245));
    degrade.setColorAt(0.8, QColor(235, 235, 245));
    degrade.setColorAt(1, Qt::black);
    p.fillRect(tout, degrade);
}

QString enUnites(double octets)
{
    return DoubleToUnit(octets) + Msg(700);
}

QString pageTelechargement()
{
    return adresseSupport(QStringLiteral("/Odomia/telecharger.html"));
}

} // namespace

bool RetireBalise(QString &ligne, const QString &balise)
{
    if (!ligne.contains(balise))
        return false;
    // Removes every occurrence, and edits the caller's line in place so that the later tag tests
    // and the final text no longer see it.
    ligne.remove(balise);
    return true;
}

std::vector<LigneCredits> ParseCredits(const QString &texte)
{
    std::vector<LigneCredits> lignes;
    LigneCredits precedente;
    for (QString t : texte.split(QStringLiteral("\r\n"))) {
        // Starts from the previous line's style: alignment, bold, italic and size hold until a tag
        // changes them. The pause and same-line marks are set afresh for each line below.
        LigneCredits l = precedente;
        if (RetireBalise(t, QStringLiteral("<AL>")))
            l.alignement = 0;
        else if (RetireBalise(t, QStringLiteral("<AC>")))
            l.alignement = 2;
        else if (RetireBalise(t, QStringLiteral("<AR>")))
            l.alignement = 1;
        // The style covers the whole line, wherever the tag stands. With both tags on a line the
        // opening one wins; with neither, the inherited style stays.
        const bool gras = RetireBalise(t, QStringLiteral("<B>"));
        const bool finGras = RetireBalise(t, QStringLiteral("</B>"));
        if (gras || finGras)
            l.gras = gras;
        const bool italique = RetireBalise(t, QStringLiteral("<I>"));
        const bool finItalique = RetireBalise(t, QStringLiteral("</I>"));
        if (italique || finItalique)
            l.italique = italique;
        l.pause = RetireBalise(t, QStringLiteral("<P>"));
        l.memeLigne = RetireBalise(t, QStringLiteral("<PL>"));
        // Expects exactly two digits: in "<F14>Odomia" the two characters after "<F" give 14, then
        // five characters are removed and "Odomia" remains. A one-digit size has to be written
        // with a leading zero.
        if (const qsizetype f = t.indexOf(QStringLiteral("<F")); f >= 0) {
            l.taille = static_cast<int16_t>(t.mid(f + 2, 2).toInt());
            t.remove(f, 5);
        }
        l.texte = t;
        lignes.push_back(l);
        precedente = l;
    }
    return lignes;
}

int Borne255(double valeur)
{
    // Values from 255 up to 256 need no case of their own, as the final cast cuts them to 255.
    if (valeur >= 256)
        return 255;
    if (valeur < 0)
        return 0;
    return static_cast<int>(valeur);
}

double CalculFondu(double yReel, double hReel)
{
    const double y = std::nearbyint(yReel);
    const double h = std::nearbyint(hReel);
    // Top edge: 12.75 per pixel, so 127.5 at y = 0 and 255 at y = -10. Further up it keeps
    // growing, and the caller's Borne255 absorbs that.
    if (y <= 9)
        return std::abs(y - 10) * 255 / 20;
    // Bottom edge: the fade starts 30 pixels above the bottom. With h = 185, y = 165 gives 10 *
    // 255 / 20 = 127.5, and from y = 185 it stays at 382.5.
    if (y > h - 30)
        return std::min(y - (h - 30), 30.0) * 255 / 20;
    return 0;
}

QString TexteCredits(bool francais)
{
    const QStringList fr = {
        QStringLiteral("<B><I><F14>Odomia"),
        QStringLiteral("</I><F10>le carnet de bord de vos véhicules"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Conception et programmation"),
        QStringLiteral("</B><F10>L'équipe d'Odomia"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Cartes"),
        QStringLiteral("</B><F10>Départements de France (cartes/france.dat) :"),
        QStringLiteral("liste officielle des départements français,"),
        QStringLiteral("mise en forme pour Odomia"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Bibliothèques"),
        QStringLiteral("</B><F10>Qt 6 - The Qt Company (LGPL v3)"),
        QStringLiteral("zlib - Jean-loup Gailly et Mark Adler"),
        QStringLiteral("GoogleTest - Google (BSD), pour les tests"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Données Internet"),
        QStringLiteral("</B><F10>Cours du pétrole brut : U.S. EIA"),
        QStringLiteral("Taux de change : Banque de France (Webstat)"),
        QStringLiteral(""),
        QStringLiteral("<I><F10><P>Merci à tous les utilisateurs"),
        QStringLiteral("qui signalent les problèmes !"),
    };
    const QStringList en = {
        QStringLiteral("<B><I><F14>Odomia"),
        QStringLiteral("</I><F10>the log book of your vehicles"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Design and programming"),
        QStringLiteral("</B><F10>The Odomia team"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Maps"),
        QStringLiteral("</B><F10>French departments (cartes/france.dat):"),
        QStringLiteral("the official list of French departments,"),
        QStringLiteral("laid out for Odomia"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Libraries"),
        QStringLiteral("</B><F10>Qt 6 - The Qt Company (LGPL v3)"),
        QStringLiteral("zlib - Jean-loup Gailly and Mark Adler"),
        QStringLiteral("GoogleTest - Google (BSD), for the tests"),
        QStringLiteral(""),
        QStringLiteral("<B><F12><P>Internet data"),
        QStringLiteral("</B><F10>Crude oil prices: U.S. EIA"),
        QStringLiteral("Exchange rates: Banque de France (Webstat)"),
        QStringLiteral(""),
        QStringLiteral("<I><F10><P>Thanks to every user"),
        QStringLiteral("who reports a problem!"),
    };
    // Every line ends in CR LF, the last one too, so ParseCredits finds one more, empty, line
    // after it; that empty line is the one whose exit restarts the scroll.
    QString texte;
    for (const QString &ligne : francais ? fr : en)
        texte += ligne + QStringLiteral("\r\n");
    return texte;
}

ImageCredits dessineCredits(QImage &buffer, const std::vector<LigneCredits> &lignes, int32_t decalage)
{
    ImageCredits image;
    // One pixel higher at the next frame, unless the last line turns out to have left the picture.
    image.decalage = decalage - 1;
    fond(buffer);
    QPainter p(&buffer);
    // In logical pixels, whatever the buffer's device pixel ratio.
    const int largeur = qRound(buffer.deviceIndependentSize().width());
    const int hauteur = qRound(buffer.deviceIndependentSize().height());
    // y is the place in the whole text, without the scroll; decalage is added only for drawing, so
    // the spacing between lines is the same in every frame.
    double y = 0, basPrecedent = 0;
    for (size_t i = 0; i < lignes.size(); ++i) {
        const LigneCredits &l = lignes[i];
        QFont police(QStringLiteral("Arial"));
        // QFont refuses a point size of 0 or less, which a size tag without valid digits would
        // give.
        police.setPointSize(std::max<int>(1, l.taille));
        police.setBold(l.gras);
        police.setItalic(l.italique);
        p.setFont(police);
        const QFontMetrics mesure(police);
        // A line's size and six pixels step over lines of its own size; after
        // a larger line, as the 14-point title, the step is that line's height.
        if (!l.memeLigne)
            y = std::max(std::nearbyint(y + l.taille + 6), basPrecedent);
        // Example with a 14-point title measured 22 pixels high: it stands at y = 20 and its
        // bottom is 42. The 10-point line after it would step to 36, so it is put at 42 instead.
        basPrecedent = y + mesure.height();
        const double vertical = y + decalage;
        const int largeurTexte = mesure.horizontalAdvance(l.texte);
        const int x = l.alignement == 0   ? 5
                      : l.alignement == 1 ? largeur - largeurTexte - 5
                                          : (largeur - largeurTexte) / 2;
        if (l.pause && vertical == std::nearbyint((hauteur - mesure.height()) / 2.0))
            image.intervalle = 1000;
        const double fondu = CalculFondu(vertical, hauteur);
        // Red and green stay at 0 and the blue falls from 150 to 0, so the text darkens into the
        // black edges: a fade of 127.5 leaves a blue of 22.
        p.setPen(QColor(Borne255(0 - std::abs(fondu)), Borne255(0 - std::abs(fondu)), Borne255(150 - std::abs(fondu))));
        // Once the last line is more than ten pixels clear of the top, the text starts again ten
        // pixels below the bottom, which makes the credits loop.
        if (i + 1 == lignes.size() && vertical < -(mesure.height() + 10))
            image.decalage = hauteur + 10;
        // drawText places the baseline, so the ascent is added to keep vertical as the top of the
        // line.
        p.drawText(QPointF(x, vertical + mesure.ascent()), l.texte);
        image.lignes.emplace_back(x, static_cast<int>(vertical), largeurTexte, mesure.height());
    }
    return image;
}

frmAboutCredits::frmAboutCredits(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAboutCredits"));
    setWindowTitle(QStringLiteral("About Your Program...."));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, VbColor::toQColor(0x00D7C7C6));
    setPalette(palette);

    lblTitle = nomme(new QLabel(QStringLiteral("Titre de l'application"), this), "lblTitle");
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    lblTitle->setAutoFillBackground(true);
    QPalette bandeau = lblTitle->palette();
    bandeau.setColor(QPalette::Window, QColor(40, 60, 120));
    bandeau.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(bandeau);
    lblTitle->setMinimumHeight(py(600));
    lblVersion = nomme(new QLabel(QStringLiteral("Version"), this), "lblVersion");
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    // Each label gets the window as its parent, which deletes it with itself.
    auto etiquette = [this](const char *nom, const QString &texte) { return nomme(new QLabel(texte, this), nom); };
    Label1 = etiquette("Label1", QStringLiteral("Mémoire physique totale:"));
    lblMemTot = etiquette("lblMemTot", QString());
    Label3 = etiquette("Label3", QStringLiteral("Mémoire disponible:"));
    lblMemDis = etiquette("lblMemDis", QString());
    lblEspace = etiquette("lblEspace", QStringLiteral("Espace disponible:"));
    lblEspaceVal = etiquette("lblEspaceVal", QString());
    Label4 = etiquette("Label4", QStringLiteral("Taille du processus"));
    lblProcess = etiquette("lblProcess", QStringLiteral("Non disponible"));
    lblDisclaimer = etiquette("lblDisclaimer", QStringLiteral("Avertissement: ..."));
    lblDisclaimer2 = etiquette("lblDisclaimer2", QString());
    // Wrapped at the picture's width, so that long texts add height instead of widening the
    // window.
    for (QLabel *l : {lblDisclaimer, lblDisclaimer2}) {
        l->setWordWrap(true);
        l->setFixedWidth(kLargeurBuffer);
    }
    couleurTexte(lblDisclaimer, QColor(Qt::red));
    picBuffer = etiquette("picBuffer", QString());
    picBuffer->setFixedSize(kLargeurBuffer, kHauteurBuffer);
    lblcopyright = nomme(new LabelCliquable(QStringLiteral("Écrire à l'équipe d'Odomia"), this), "lblcopyright");
    lblURL = nomme(new LabelCliquable(this), "lblURL");
    for (LabelCliquable *lien : {lblcopyright, lblURL}) {
        lien->setCursor(Qt::PointingHandCursor);
        QFont souligne = lien->font();
        souligne.setUnderline(true);
        lien->setFont(souligne);
    }
    couleurTexte(lblURL, QColor(Qt::blue));
    ReDrawTimer = new QTimer(this);
    ReDrawTimer->setObjectName(QStringLiteral("ReDrawTimer"));
    // Only the first delay, in milliseconds; each tick then sets its own. The timer is not started
    // here.
    ReDrawTimer->setInterval(30);
    cmdOK = nomme(new ZebButton6(QStringLiteral("OK"), this), "cmdOK");
    cmdDependance = nomme(new ZebButton6(QStringLiteral("depandances"), this), "cmdDependance");

    auto *faits = new QGridLayout;
    const std::pair<QLabel *, QLabel *> lignesFaits[] = {
        {Label1, lblMemTot}, {Label3, lblMemDis}, {lblEspace, lblEspaceVal}, {Label4, lblProcess}};
    int r = 0;
    for (const auto &[titre, valeur] : lignesFaits) {
        faits->addWidget(titre, r, 0);
        faits->addWidget(valeur, r++, 1);
    }
    // This row ends with a stretch and the one added to it begins with one, which puts
    // cmdDependance at the left edge and cmdOK at the right.
    QHBoxLayout *boutons = rangeeBoutons({cmdDependance}, true);
    boutons->addLayout(rangeeBoutons({cmdOK}));
    auto *l = new QVBoxLayout(this);
    l->addWidget(lblTitle);
    l->addWidget(lblVersion);
    l->addWidget(picBuffer, 0, Qt::AlignHCenter);
    l->addLayout(faits);
    l->addWidget(lblDisclaimer);
    l->addWidget(lblDisclaimer2);
    l->addWidget(lblcopyright);
    l->addWidget(lblURL);
    l->addLayout(boutons);
    // The window keeps to its layout's size: the user cannot resize it, and it adapts when a
    // label's text changes.
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(ReDrawTimer, &QTimer::timeout, this, &frmAboutCredits::ReDrawTimer_Timer);
    connect(cmdOK, &QPushButton::clicked, this, &frmAboutCredits::cmdOK_Click);
    connect(cmdDependance, &QPushButton::clicked, this, &frmAboutCredits::cmdDependance_Click);
    connect(lblURL, &LabelCliquable::Click, this, [] { OpenUrl(pageTelechargement()); });
    connect(lblcopyright, &LabelCliquable::Click, this, [] { OpenMail(adresseMailSupport()); });
    // Comes last because it writes into the labels and buttons created above.
    Form_Load();
}

void frmAboutCredits::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmAboutCredits)"), [this] {
        lblVersion->setText(Msg(506, versionProgramme()));
        lblTitle->setText(QStringLiteral("Odomia"));
        lblDisclaimer->setText(Msg(505));
        lblDisclaimer2->setText(Msg(503));
        lblMemTot->setText(enUnites(memoireSysteme("MemTotal:")));
        lblMemDis->setText(enUnites(memoireSysteme("MemAvailable:")));
        // The volume of the per-user data folder, where the program writes.
        QStorageInfo volume(Paths::userDataFolder());
        // Falls back on the home folder's volume when the data folder's cannot be found, for
        // instance because the folder does not exist yet. The free space and the root path shown
        // both come from the volume kept.
        if (!volume.isValid())
            volume = QStorageInfo(QDir::homePath());
        lblEspaceVal->setText(enUnites(static_cast<double>(volume.bytesAvailable())));
        lblEspace->setText(Msg(37, volume.rootPath()));
        lblURL->setText(pageTelechargement());
        if (GLChargeImageBouton != 0) {
            ChargeImageBouton(cmdOK, QStringLiteral("oui"));
            ChargeImageBouton(cmdDependance, QStringLiteral("dependance"));
        }
        TraduireFeuille(this);
    });
}

void frmAboutCredits::AfficheTailleProcessus()
{
    // The program's own resident size, as the system counts it.
    QFile f(QStringLiteral("/proc/self/status"));
    // On failure the label keeps the text it had, at first "Non disponible".
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &ligne : f.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:")) {
            // The figure is in kB: "VmRSS: 51200 kB" gives 51200, shown as 52428800 bytes put into
            // units. A zero or unreadable figure leaves the label alone.
            const double ko = ligne.mid(6).trimmed().split(' ').value(0).toDouble();
            if (ko > 0)
                lblProcess->setText(enUnites(ko * 1024));
        }
}

void frmAboutCredits::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    AfficheTailleProcessus();
}

void frmAboutCredits::ShowAboutCredits()
{
    // Any language other than "Français" gets the English credits.
    lignes = ParseCredits(TexteCredits(GLLangage == QStringLiteral("Français")));
    // The first line starts at the bottom edge of the picture and rises from there.
    decalage = kHauteurBuffer;
    ReDrawTimer->start();
    AfficheTailleProcessus();
    // Blocks until the window closes; the timer ticks in the event loop that runs meanwhile.
    Modal::exec(*this);
}

void frmAboutCredits::ReDrawTimer_Timer()
{
    // At the screen's device pixel ratio, so that the credits show sharp on
    // a high-density screen; a window moved to another screen follows.
    if (const double ratio = picBuffer->devicePixelRatio(); m_buffer.isNull() || m_buffer.devicePixelRatio() != ratio) {
        // Allocated in device pixels, 806 x 370 at a ratio of 2. The ratio set next lets the
        // painter go on working in 403 x 185 logical pixels.
        m_buffer = QImage(QSize(kLargeurBuffer, kHauteurBuffer) * ratio, QImage::Format_RGB32);
        m_buffer.setDevicePixelRatio(ratio);
    }
    const ImageCredits image = dessineCredits(m_buffer, lignes, decalage);
    decalage = image.decalage;
    // Set at every tick, so the one-second pause lasts for one frame and the next tick brings back
    // the usual delay.
    ReDrawTimer->setInterval(image.intervalle);
    picBuffer->setPixmap(QPixmap::fromImage(m_buffer));
}

void frmAboutCredits::cmdOK_Click()
{
    ReDrawTimer->stop();
    accept();
}

void frmAboutCredits::cmdDependance_Click()
{
    frmDependance fenetre(this);
    Modal::exec(fenetre);
    // Read again, since opening the other window can have changed the process's size.
    AfficheTailleProcessus();
}

void mnuAbout_Click()
{
    // The window can live on the stack because ShowAboutCredits returns only after it has closed;
    // its timer and controls go with it.
    frmAboutCredits fenetre(mainWindowLink.fenetre);
    fenetre.ShowAboutCredits();
}
