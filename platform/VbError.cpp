/*
 * Builds the run-time error object and supplies its texts. The constructor keeps the caller's
 * description, or asks standardDescription for one when it is empty. Either way the description
 * then goes into the text that what() returns.
 */
#include "platform/VbError.h"

#include <QHash>

// Members are initialised in the order the header declares them, and m_what is built from m_number
// and m_description, so both must stay declared before it. VbError(11) gives "Error 11 (Division
// par zéro)"; the source is left out of that text. The UTF-8 bytes are held in the object because
// what() returns a pointer into them, which must last as long as the error.
VbError::VbError(int number, QString description, QString source)
    : m_number(number),
      m_description(description.isEmpty() ? standardDescription(number) : std::move(description)),
      m_source(std::move(source)),
      m_what(QStringLiteral("Error %1 (%2)").arg(m_number).arg(m_description).toUtf8())
{
}

QString VbError::standardDescription(int number)
{
    // The texts of the French runtime the program was made for: the user sees them.
    static const QHash<int, QString> texts = {
        {5, QStringLiteral("Argument ou appel de procédure incorrect")},
        {6, QStringLiteral("Dépassement de capacité")},
        {7, QStringLiteral("Mémoire insuffisante")},
        {9, QStringLiteral("L'indice n'appartient pas à la sélection")},
        {11, QStringLiteral("Division par zéro")},
        {13, QStringLiteral("Incompatibilité de type")},
        {48, QStringLiteral("Erreur de chargement de DLL")},
        {52, QStringLiteral("Nom ou numéro de fichier incorrect")},
        {53, QStringLiteral("Fichier introuvable")},
        {54, QStringLiteral("Mode d'accès au fichier incorrect")},
        {55, QStringLiteral("Fichier déjà ouvert")},
        {57, QStringLiteral("Erreur d'entrée/sortie de périphérique")},
        {58, QStringLiteral("Ce fichier existe déjà")},
        {61, QStringLiteral("Disque plein")},
        {62, QStringLiteral("Entrée au-delà de la fin du fichier")},
        {63, QStringLiteral("Numéro d'enregistrement incorrect")},
        {70, QStringLiteral("Permission refusée")},
        {75, QStringLiteral("Erreur d'accès au chemin/fichier")},
        {76, QStringLiteral("Chemin d'accès introuvable")},
        {91, QStringLiteral("Variable objet ou variable de bloc With non définie")},
        {380, QStringLiteral("Valeur de propriété non valide")},
        {453, QStringLiteral("Point d'entrée de DLL introuvable")},
        {482, QStringLiteral("Erreur d'imprimante")},
        {30009, QStringLiteral("Valeur de ligne non valide")},
        {30010, QStringLiteral("Valeur de colonne non valide")},
        {30015, QStringLiteral("Impossible de supprimer la dernière ligne non fixe")},
        {32755, QStringLiteral("Annulation sélectionnée.")},
    };
    // A number absent from the table, such as 1000, gets this general text, so an error's
    // description is never empty.
    return texts.value(number, QStringLiteral("Erreur définie par l'application ou par l'objet"));
}
