#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class LabelCliquable;
class QLabel;
class QTimer;
class ZebButton6;

// One line of the credits, its tags read.
struct LigneCredits
{
    QString texte;
    bool gras = true;
    bool italique = true;
    int16_t taille = 12;
    int16_t alignement = 2; // 0 left, 1 right, 2 centred
    bool pause = false;
    bool memeLigne = false;
};

// Removes every occurrence of balise from ligne; true when there was one.
bool RetireBalise(QString &ligne, const QString &balise);
// The credits text's lines (split at CR LF) with their tags read; a line
// without a tag takes the previous line's alignment, style and size.
std::vector<LigneCredits> ParseCredits(const QString &texte);
// A value brought into 0..255.
int Borne255(double valeur);
// The fade of a line drawn at y in a buffer of height h: 0 in the middle,
// growing near the top and bottom edges.
double CalculFondu(double y, double h);
// The credits in French, or in English for any other language.
QString TexteCredits(bool francais);

// One frame of the scrolling credits drawn into buffer (cleared to its
// background first; sizes, offsets and places in its logical pixels, at any
// device pixel ratio) at offset decalage: the interval until the next frame
// (1000 ms when a pause line sits in the middle, else 30) and the offset of
// the next frame (one pixel higher, or back below the bottom once the last
// line has left the top).
struct ImageCredits
{
    int intervalle = 30;
    int32_t decalage = 0;
    std::vector<QRect> lignes; // where each line's text went
};
ImageCredits dessineCredits(QImage &buffer, const std::vector<LigneCredits> &lignes, int32_t decalage);

// The about window: title, version, memory and disk facts, the notices, two
// links and the scrolling credits.
class frmAboutCredits : public QDialog
{
    Q_OBJECT
public:
    explicit frmAboutCredits(QWidget *parent = nullptr);

    // Builds and parses the credits, starts the scroll and shows the window modally.
    void ShowAboutCredits();
    void AfficheTailleProcessus();

    QLabel *lblTitle, *lblVersion, *Label1, *lblMemTot, *Label3, *lblMemDis, *lblEspace, *lblEspaceVal, *Label4,
        *lblProcess, *lblDisclaimer, *lblDisclaimer2, *picBuffer;
    LabelCliquable *lblcopyright, *lblURL;
    QTimer *ReDrawTimer;
    ZebButton6 *cmdOK, *cmdDependance;

    std::vector<LigneCredits> lignes;
    int32_t decalage = 0;

public slots:
    void ReDrawTimer_Timer();
    void cmdOK_Click();
    void cmdDependance_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    QImage m_buffer;
};

// The about menu: the about window.
void mnuAbout_Click();
