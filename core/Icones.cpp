/*
 * Turns a picture name into an icon through one constant table that pairs theme names with a
 * drawing. icone asks sourceIcone where the picture comes from; that function finds the table
 * entry, has the icon theme prepared, tries the theme names and falls back on the drawing's
 * resource path. The answer travels as text, and its "theme:" prefix tells icone how to load it.
 * iconeStandard works apart from the table, with its own cache of the style's icons. Theme and
 * icons are process-wide GUI state, so these calls belong to the GUI thread.
 */
#include "core/Icones.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QHash>

namespace {
// Both pointers refer to string literals, valid for the whole run. theme may list several names
// separated by blanks; an empty one sends the look-up straight to the drawing.
struct Image
{
    const char *theme;  // freedesktop names, the first one the theme holds wins
    const char *dessin; // our drawing, shown when no theme name is found
};

const QHash<QString, Image> &images()
{
    // Built at the first call and constant afterwards, so iterators into it stay valid. Several
    // names may share a drawing yet differ in theme icon: "ouvrir" and "choisir" both fall back on
    // "dossier".
    static const QHash<QString, Image> table = {
        // Standard commands: the desktop's icons.
        {QStringLiteral("nouveau"), {"document-new", "nouveau"}},
        {QStringLiteral("ouvrir"), {"document-open", "dossier"}},
        {QStringLiteral("sauver"), {"document-save", "disquette"}},
        {QStringLiteral("sauver_sous"), {"document-save-as", "disquette"}},
        {QStringLiteral("imprimer"), {"document-print", "imprimante"}},
        {QStringLiteral("mise_en_page"), {"document-print-preview", "imprimante"}},
        {QStringLiteral("proprietes"), {"document-properties", "document"}},
        {QStringLiteral("options"), {"preferences-system", "engrenage"}},
        {QStringLiteral("rechercher"), {"edit-find", "loupe"}},
        {QStringLiteral("remplacer"), {"edit-find-replace", "loupe"}},
        {QStringLiteral("supprimer"), {"edit-delete", "supprimer"}},
        {QStringLiteral("supprimer_entretien"), {"edit-delete", "supprimer"}},
        {QStringLiteral("supprimer_plein"), {"edit-delete", "supprimer"}},
        {QStringLiteral("copier"), {"edit-copy", "copier"}},
        {QStringLiteral("pressepapier"), {"edit-copy", "copier"}},
        {QStringLiteral("aller_a"), {"go-jump", "fleche"}},
        {QStringLiteral("suite"), {"go-next", "suite"}},
        {QStringLiteral("monter"), {"go-up", "monter"}},
        {QStringLiteral("descendre"), {"go-down", "descendre"}},
        {QStringLiteral("aide"), {"help-browser", "aide"}},
        {QStringLiteral("bloc_notes"), {"accessories-text-editor", "modifier"}},
        {QStringLiteral("calc"), {"accessories-calculator", "calculatrice"}},
        {QStringLiteral("mise_a_jour"), {"system-software-update", "mise_a_jour"}},
        {QStringLiteral("actualiser"), {"view-refresh", "actualiser"}},
        {QStringLiteral("ajouter"), {"list-add", "plus"}},
        {QStringLiteral("choisir"), {"folder", "dossier"}},
        {QStringLiteral("dependance"), {"text-x-generic", "dependance"}},
        // The program's own commands: our drawings.
        {QStringLiteral("oui"), {"", "oui"}},
        {QStringLiteral("appliquer"), {"", "oui"}},
        {QStringLiteral("annuler"), {"", "annuler"}},
        {QStringLiteral("non"), {"", "non"}},
        {QStringLiteral("modifier"), {"", "modifier"}},
        {QStringLiteral("couleur"), {"", "couleur"}},
        {QStringLiteral("fusionner"), {"", "fusionner"}},
        {QStringLiteral("archive"), {"", "archive"}},
        {QStringLiteral("importexport"), {"", "importexport"}},
        {QStringLiteral("tableau"), {"", "tableau"}},
        {QStringLiteral("plein"), {"", "plein"}},
        {QStringLiteral("depense"), {"", "depense"}},
        {QStringLiteral("recette"), {"", "recette"}},
        {QStringLiteral("vehicule"), {"", "vehicule"}},
        {QStringLiteral("groupe"), {"", "groupe"}},
        {QStringLiteral("ajouter_groupe"), {"", "groupe"}},
        {QStringLiteral("cuve"), {"", "cuve"}},
        {QStringLiteral("remplissage_cuve"), {"", "remplissage_cuve"}},
        {QStringLiteral("niveau_cuve"), {"", "niveau_cuve"}},
        {QStringLiteral("carte"), {"", "carte"}},
        {QStringLiteral("ajouter_departement"), {"", "carte"}},
        {QStringLiteral("statistiques"), {"", "statistiques"}},
        {QStringLiteral("rapport"), {"", "rapport"}},
        {QStringLiteral("synthese"), {"", "synthese"}},
        {QStringLiteral("periodicite"), {"", "periodicite"}},
        {QStringLiteral("entretien"), {"", "entretien"}},
        {QStringLiteral("monnaie"), {"", "monnaie"}},
        {QStringLiteral("ville"), {"", "ville"}},
        {QStringLiteral("ajouter_ville"), {"", "ville"}},
        {QStringLiteral("parcours"), {"", "parcours"}},
        {QStringLiteral("ajouter_parcours"), {"", "parcours"}},
        {QStringLiteral("frais"), {"", "frais"}},
        {QStringLiteral("ajouter_frais"), {"", "frais"}},
        {QStringLiteral("carburant"), {"", "carburant"}},
        {QStringLiteral("ajouter_carburant"), {"", "carburant"}},
        {QStringLiteral("champs"), {"", "champs"}},
        {QStringLiteral("inconnu"), {"", "inconnu"}},
        {QStringLiteral("langue"), {"", "langue"}},
        {QStringLiteral("registre"), {"", "registre"}},
        {QStringLiteral("faq"), {"", "faq"}},
        {QStringLiteral("bug"), {"", "bug"}},
    };
    return table;
}

const QString kThemeParDefaut = QStringLiteral("Tango");
} // namespace

// Must stay outside any namespace, because Q_INIT_RESOURCE declares an external function in its
// body.
void prepareThemeIcones()
{
    // sourceIcone comes here for each name it finds; the flag makes later calls return at once and
    // leaves alone a theme chosen after the first one.
    static bool fait = false;
    if (fait)
        return;
    fait = true;
    // Our drawings are compiled into the library: its resources must be
    // registered before the first look-up.
    Q_INIT_RESOURCE(icones);
    // The folders are appended, so the paths Qt already had are searched first, and one already
    // listed is not added twice.
    QStringList chemins = QIcon::themeSearchPaths();
    for (const QString &dossier : {QDir::homePath() + QStringLiteral("/.local/share/icons"),
                                   QStringLiteral("/usr/local/share/icons"), QStringLiteral("/usr/share/icons")}) {
        if (!chemins.contains(dossier))
            chemins << dossier;
    }
    QIcon::setThemeSearchPaths(chemins);
    // Without a desktop Qt knows no theme; a desktop's own theme is kept and
    // Tango only fills the names that it lacks.
    const QString actuel = QIcon::themeName();
    // "hicolor" is the freedesktop base theme, so it counts as no theme. With "Adwaita" current
    // and no fallback, Tango becomes the fallback; a fallback other than "hicolor" is kept.
    if (actuel.isEmpty() || actuel == QLatin1String("hicolor"))
        QIcon::setThemeName(kThemeParDefaut);
    else if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(kThemeParDefaut);
}

QString dessinIcone(const QString &nom)
{
    const auto trouvee = images().constFind(nom);
    if (trouvee == images().constEnd())
        return {};
    // Only builds the path, ":/icones/plein.svg" for "plein", without looking whether the resource
    // exists or registering it.
    return QStringLiteral(":/icones/") + QString::fromLatin1(trouvee->dessin) + QStringLiteral(".svg");
}

QString sourceIcone(const QString &nom)
{
    const auto trouvee = images().constFind(nom);
    if (trouvee == images().constEnd())
        return {};
    // Has to come before hasThemeIcon, whose answer depends on the theme and search paths set
    // here; it also registers the drawings returned as a last resort.
    prepareThemeIcones();
    // An empty theme text gives an empty list, so the loop is skipped; without SkipEmptyParts it
    // would give one empty name to try.
    const QStringList noms = QString::fromLatin1(trouvee->theme).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &theme : noms) {
        if (QIcon::hasThemeIcon(theme))
            return QStringLiteral("theme:") + theme;
    }
    return dessinIcone(nom);
}

QIcon icone(const QString &nom)
{
    const QString source = sourceIcone(nom);
    if (source.isEmpty())
        return {};
    // The prefix is six characters long, so "theme:document-new" leaves "document-new". A resource
    // path starts with ":/" and cannot be mistaken for it. The drawing goes along as the fallback
    // icon.
    if (source.startsWith(QLatin1String("theme:")))
        return QIcon::fromTheme(source.mid(6), QIcon(dessinIcone(nom)));
    return QIcon(source);
}

QIcon iconeStandard(const QStyle *style, QStyle::StandardPixmap quelle)
{
    // The style searches the icon theme's folders at every call, some
    // milliseconds each time a message box is built; its answer holds as long
    // as the style and the theme do.
    static QHash<QString, QIcon> connues;
    // Their pixmaps must not outlive the application.
    static const bool videeALaFin = (qAddPostRoutine([] { connues.clear(); }), true);
    Q_UNUSED(videeALaFin);
    // The key holds all that the answer is taken to depend on, so a change of style, theme or
    // search path leads to a new entry while the old ones stay until the exit. Two style objects
    // of the same name share their entries.
    const QString cle = QStringList{style->name(), QIcon::themeName(), QIcon::fallbackThemeName(),
                                    QIcon::themeSearchPaths().join(QLatin1Char(':')), QString::number(quelle)}
                            .join(QLatin1Char('\n'));
    auto trouvee = connues.constFind(cle);
    if (trouvee == connues.constEnd())
        trouvee = connues.insert(cle, style->standardIcon(quelle));
    // Returned by value: the caller's icon shares its data and survives later insertions or the
    // final clearing of the table.
    return *trouvee;
}

QStringList nomsIcones()
{
    QStringList noms = images().keys();
    // QHash gives its keys in no fixed order; sorting makes the list the same from run to run.
    noms.sort();
    return noms;
}
