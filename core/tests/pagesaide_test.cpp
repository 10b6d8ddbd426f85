// The help files as the help window reads them: every page decodes whole and
// has a title, every link, picture and anchor leads somewhere, every context
// id of the alias list has its page, and no page is out of reach.
#include "platform/HelpViewer.h"
#include "platform/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

struct Page
{
    QString texte;
    QSet<QString> ancres; // as the help window finds them to scroll to
};

// A page decoded as the help window decodes it; errors go to the list.
Page lit(const QString &chemin, QStringList &fautes)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        fautes << chemin + QStringLiteral(": unreadable");
        return {};
    }
    const QByteArray octets = f.readAll();
    QStringDecoder decodeur = QStringDecoder::decoderForHtml(octets);
    Page page{decodeur.decode(octets), {}};
    if (decodeur.hasError() || page.texte.contains(QChar::ReplacementCharacter))
        fautes << chemin + QStringLiteral(": bytes its declared encoding cannot read");
    QTextDocument document;
    document.setHtml(page.texte);
    if (document.metaInformation(QTextDocument::DocumentTitle).trimmed().isEmpty())
        fautes << chemin + QStringLiteral(": no title");
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            for (const QString &ancre : it.fragment().charFormat().anchorNames())
                page.ancres.insert(ancre);
    return page;
}

class PagesAide
{
public:
    explicit PagesAide(const QString &dossier) : dossier(dossier) {}

    const Page &page(const QString &chemin)
    {
        const QString cle = QFileInfo(chemin).canonicalFilePath();
        if (!pages.contains(cle))
            pages.insert(cle, lit(cle, fautes));
        return pages[cle];
    }

    // Where a link of a page leads: nothing outside the help, the target's
    // file and anchor checked; the page it leads to, if any.
    QString suit(const QString &depuis, const QString &lien)
    {
        const QUrl url = QUrl::fromLocalFile(depuis).resolved(QUrl(lien));
        if (!url.isLocalFile())
            return QString();
        const QString cible = url.toLocalFile();
        if (!QFileInfo(cible).isFile()) {
            fautes << depuis + QStringLiteral(": no file for ") + lien;
            return QString();
        }
        if (!cible.endsWith(QLatin1String(".html")))
            return QString();
        if (url.hasFragment() && !page(cible).ancres.contains(url.fragment()))
            fautes << depuis + QStringLiteral(": no anchor for ") + lien;
        return QFileInfo(cible).canonicalFilePath();
    }

    // Each page's links, from the pages the program opens on.
    QSet<QString> parcourt(const QStringList &entrees)
    {
        static const QRegularExpression attribut(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""));
        QSet<QString> vues;
        QStringList aVoir = entrees;
        while (!aVoir.isEmpty()) {
            const QString chemin = QFileInfo(aVoir.takeLast()).canonicalFilePath();
            if (chemin.isEmpty() || vues.contains(chemin))
                continue;
            vues.insert(chemin);
            for (const QRegularExpressionMatch &m : attribut.globalMatch(page(chemin).texte))
                if (const QString suivante = suit(chemin, m.captured(1)); !suivante.isEmpty())
                    aVoir << suivante;
        }
        return vues;
    }

    const QString dossier;
    QStringList fautes;

private:
    QHash<QString, Page> pages;
};

QString dossierFrancais()
{
    return Paths::programFolder() + QStringLiteral("/langages/francais");
}

} // namespace

TEST(PagesAide, ToutLienToutImageEtToutSujetMenentQuelquePart)
{
    PagesAide aide(dossierFrancais());
    const QString sommaire = aide.dossier + QStringLiteral("/Odomia.html");
    QStringList entrees{sommaire, aide.dossier + QStringLiteral("/MiseAjour.html")};

    QFile alias(aide.dossier + QStringLiteral("/Odomia.alias"));
    ASSERT_TRUE(alias.open(QIODevice::ReadOnly | QIODevice::Text));
    int sujets = 0;
    while (!alias.atEnd()) {
        const QString ligne = QString::fromUtf8(alias.readLine()).trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        const int id = ligne.section(QLatin1Char('='), 0, 0).trimmed().toInt();
        ASSERT_GT(id, 0) << ligne.toStdString();
        const QUrl sujet = HelpViewer::topicSource(sommaire, id);
        EXPECT_NE(sujet.toLocalFile(), sommaire) << id;
        entrees << aide.suit(sommaire, sujet.toString());
        ++sujets;
    }
    EXPECT_GE(sujets, 40);

    const QSet<QString> atteintes = aide.parcourt(entrees);
    QDirIterator pages(aide.dossier, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = QFileInfo(pages.next()).canonicalFilePath();
        EXPECT_TRUE(atteintes.contains(page)) << page.toStdString() << ": no link leads to it";
    }
    // What's new is shown at its anchor after an update of the same version line.
    EXPECT_TRUE(aide.page(aide.dossier + QStringLiteral("/MiseAjour.html")).ancres.contains(QStringLiteral("10024")));
    EXPECT_TRUE(aide.fautes.isEmpty()) << aide.fautes.join(QLatin1Char('\n')).toStdString();
}

// The questions a new user asks, each answered with the way to its window's topic.
TEST(PagesAide, LesQuestionsFrequentesRepondentEtRenvoientAuxFenetres)
{
    QStringList fautes;
    const QString chemin = dossierFrancais() + QStringLiteral("/aide/questions.html");
    const QString texte = lit(chemin, fautes).texte;
    ASSERT_TRUE(fautes.isEmpty()) << fautes.join(QLatin1Char('\n')).toStdString();
    const QStringList parties = texte.split(QStringLiteral("<h3 class=\"question\""));
    ASSERT_GE(parties.size() - 1, 12) << "questions";
    static const QRegularExpression lien(QStringLiteral("href=\"(?!#)(?!questions\\.html)[^\"]+\\.html"));
    for (qsizetype i = 1; i < parties.size(); ++i) {
        const QString question = parties[i].section(QStringLiteral("</h3>"), 0, 0);
        EXPECT_TRUE(question.contains(QLatin1Char('?'))) << question.toStdString();
        EXPECT_TRUE(lien.match(parties[i]).hasMatch()) << question.toStdString() << ": no link to its window's topic";
    }
}
