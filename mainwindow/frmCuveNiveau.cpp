/*
 * Shows one grid row per named tank with its capacity, current level and filling rate.
 * NiveauxCuves turns the global tank array into finished texts and colours, asking
 * niveauActuelCuve for each level, and Form_Load copies these rows into the grid. The constructor
 * calls Form_Load, so the window is a snapshot taken when it is built and does not follow later
 * changes to the tanks.
 */
#include "mainwindow/frmCuveNiveau.h"

#include "core/CHelp.h"
#include "core/Controles.h"
#include "core/GLFichier.h"
#include "core/Settings.h"
#include "core/Translate.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "platform/VbColor.h"
#include "platform/VbFormat.h"
#include "platform/ZebButton6.h"
#include "store/dataBase.h"

namespace {

constexpr int32_t kRouge = VbColor::rgb(255, 0, 0);
constexpr int32_t kVert = VbColor::rgb(0, 128, 0);
constexpr int32_t kFondImpair = VbColor::rgb(234, 234, 240);
constexpr int32_t kBlanc = VbColor::rgb(255, 255, 255);
// One width and one title per column. A new column needs an entry in both arrays and a higher
// column count in Form_Load. The widths add up to 8060, under the grid width of 8175.
constexpr int kLargeurs[] = {2500, 1800, 1800, 1960};
constexpr int kTitres[] = {733, 743, 734, 744};

} // namespace

int32_t niveauActuelCuve(int slot)
{
    // Index 0 is a valid operation, so only a negative index falls back to the level stored with
    // the tank.
    const int16_t operation = DerniereOperationCuve(slot);
    return operation >= 0 ? GLLesOperationsCuve[operation].niveau : GLLesCuves[slot].niveau;
}

std::vector<NiveauCuve> NiveauxCuves()
{
    std::vector<NiveauCuve> lignes;
    for (int slot = 1; slot <= kNbCuves; ++slot) {
        const tCuve &cuve = GLLesCuves[slot];
        // A blank name marks a free slot. Skipping it means that a grid row number is not a slot
        // number.
        if (cuve.nom.isBlank())
            continue;
        // Read once, so that the text, rate and colour agree: a level of 750 in a tank of 2000
        // gives 37.5 percent, and is red with an alert level of 800.
        const int32_t niveau = niveauActuelCuve(slot);
        NiveauCuve l;
        l.slot = slot;
        l.nom = cuve.nom.trimmed();
        l.capacite = QString::number(cuve.capacite);
        l.niveau = QString::number(niveau);
        // A tank without a capacity has no filling rate to show.
        l.taux = cuve.capacite == 0
                     ? Msg(156)
                     : VbFormat::format(niveau * 100.0 / cuve.capacite, QStringLiteral("#0.00")) + QStringLiteral(" %");
        // The comparison is strict: a level equal to the alert level stays green.
        l.couleur = niveau < cuve.niveauAlerte ? kRouge : kVert;
        // The shade follows the slot, not the row: when slot 2 is free, slots 1 and 3 are
        // neighbours and both shaded.
        l.fond = slot % 2 == 1 ? kFondImpair : kBlanc;
        lignes.push_back(l);
    }
    return lignes;
}

frmCuveNiveau::frmCuveNiveau(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmCuveNiveau"));
    setWindowTitle(QStringLiteral("niveau"));
    appliqueFondFenetre(this);
    setFixedSize(px(8400), py(3555));

    MSFlexGrid1 = place(new FlexGrid(this), "MSFlexGrid1", 120, 120, 8175, 2775);
    cmdOK = bouton(this, "cmdOK", QStringLiteral("OK"), 2633, 3000, 1215);
    cmdAide = bouton(this, "cmdAide", QStringLiteral("Aide"), 4433, 3000);
    connect(cmdOK, &QPushButton::clicked, this, &frmCuveNiveau::cmdOK_Click);
    connect(cmdAide, &QPushButton::clicked, this, &frmCuveNiveau::cmdAide_Click);

    Form_Load();
}

void frmCuveNiveau::Form_Load()
{
    FlexGrid &g = *MSFlexGrid1;
    const std::vector<NiveauCuve> lignes = NiveauxCuves();
    g.setCols(4);
    g.setFixedCols(0);
    // The extra row holds the titles, so without tanks the grid still has its heading.
    g.setRows(static_cast<int32_t>(lignes.size()) + 1);
    g.setFixedRows(1);
    g.setRow(0);
    for (int c = 0; c < 4; ++c) {
        g.setColWidth(c, kLargeurs[c]);
        g.setCol(c);
        g.setText(Msg(kTitres[c]));
        g.setCellAlignment(FlexGrid::kAlignCenterCenter);
        g.setCellFontBold(true);
    }
    int32_t row = 1;
    for (const NiveauCuve &l : lignes) {
        g.setRow(row);
        g.setCol(0);
        g.setText(l.nom);
        g.setCellAlignment(FlexGrid::kAlignCenterCenter);
        // Column 0 is the name, so column c takes text c - 1.
        const QString textes[] = {l.capacite, l.niveau, l.taux};
        for (int c = 1; c <= 3; ++c) {
            g.setCol(c);
            g.setText(textes[c - 1]);
            g.setCellBackColor(l.fond);
            if (c >= 2)
                g.setCellForeColor(l.couleur);
        }
        ++row;
    }
    if (GLChargeImageBouton) {
        ChargeImageBouton(cmdOK, QStringLiteral("oui"));
        ChargeImageBouton(cmdAide, QStringLiteral("aide"));
    }
    TraduireFeuille(this);
}

void frmCuveNiveau::cmdOK_Click()
{
    accept();
}

void frmCuveNiveau::cmdAide_Click()
{
    CHelp().Show(FichierAideProgramme(), QString(), 10038);
}
