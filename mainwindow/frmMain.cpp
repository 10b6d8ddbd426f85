#include "mainwindow/frmMain.h"

#include "core/Fichier.h"
#include "core/GLAPI.h"
#include "core/GLError.h"
#include "core/MOD_MAIN.h"
#include "core/OrvMesgBox.h"
#include "core/Translate.h"
#include "core/WheelCtl.h"
#include "core/mTavCommon.h"
#include "platform/FlexGrid.h"
#include "platform/Modal.h"
#include "store/Fichier.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

namespace {
frmMain *loaded = nullptr;

FlexGrid *grille(QTabWidget *tabs, const char *name, const QString &title)
{
    auto *grid = new FlexGrid(tabs);
    grid->setObjectName(QString::fromLatin1(name));
    tabs->addTab(grid, title);
    return grid;
}
} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Consommation"));
    resize(800, 600);
    loaded = this;

    TabClasseur = new QTabWidget(this);
    TabClasseur->setObjectName(QStringLiteral("TabClasseur"));
    MSFlexGridCarnet = grille(TabClasseur, "MSFlexGridCarnet", QStringLiteral("Pleins"));
    MSFlexGridReparation = grille(TabClasseur, "MSFlexGridReparation", QStringLiteral("Dépenses et recettes"));
    MSFlexGridCuve = grille(TabClasseur, "MSFlexGridCuve", QStringLiteral("Cuve"));
    setCentralWidget(TabClasseur);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    const QStringList designTexts = {QStringLiteral("Date courante"),
                                     QStringLiteral("Heure courante"),
                                     QStringLiteral("Pas d'imprimante"),
                                     QStringLiteral("Etat de la base de données"),
                                     QStringLiteral("Droits d'accès sur la base"),
                                     QStringLiteral("Cours du baril"),
                                     QStringLiteral("Taux de change du dollars"),
                                     QStringLiteral("Zone d'information sur une action"),
                                     QStringLiteral("lt")};
    for (int i = 0; i < designTexts.size(); ++i) {
        auto *panel = new QLabel(designTexts.at(i), StatusBar1);
        panel->setObjectName(QStringLiteral("Panels(%1)").arg(i + 1));
        StatusBar1->addWidget(panel, i == 7 ? 1 : 0);
        m_panels.append(panel);
    }

    WheelCtl1 = new WheelCtl(this);
    Form_Load();
}

frmMain::~frmMain()
{
    if (loaded == this)
        loaded = nullptr;
}

void frmMain::Form_Load()
{
    GLTrap(QStringLiteral("Form_Load (Feuille frmMain)"), [this] {
        try {
            TraduireFeuille(this);
            GLCibleMolette = 0;
            GLHandleHookMolette = WheelCtl1->Hook();
        } catch (...) {
            WheelCtl1->unHook();
            throw;
        }
    });
}

QLabel *frmMain::Panels(int index) const
{
    if (index < 1 || index > m_panels.size())
        throw VbError(35600, QStringLiteral("Index out of bounds"));
    return m_panels.at(index - 1);
}

void frmMain::mnuQuitter_Click()
{
    Quitter(0);
}

void frmMain::mnuEnregistrer_base_sous_Click()
{
    QString fichier;
    try {
        const QString filtre = GMsg(7, QStringLiteral("Odomia")) + QStringLiteral(" (*.vkd)");
        fichier = Modal::saveFileName(this, QString(), QString(), filtre);
        while (GetPath(fichier) == GLCheminSauvegarde) {
            OrvMesgBox(Msg(689), 64, QStringLiteral("Message"));
            fichier = Modal::saveFileName(this, QString(), QString(), filtre);
        }
        sauver(fichier);
    } catch (const VbError &e) {
        GLFileErrors(e, fichier);
    }
}

void frmMain::closeEvent(QCloseEvent *event)
{
    if (programmeTermine) {
        event->accept();
        return;
    }
    // Closed by code: the program goes without a question.
    if (!event->spontaneous()) {
        GLQuitterConfirme = -1;
        Quitter(-1);
        event->accept();
        return;
    }
    event->ignore();
    if (GLQuitterConfirme == 0)
        mnuQuitter_Click();
    if (GLQuitterConfirme == -1)
        event->accept();
}

frmMain *mainWindow()
{
    return loaded;
}
