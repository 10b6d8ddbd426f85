#pragma once

#include <QString>

class QWidget;

// Texts by number from the language file; see the language file's sections.
QString LitLangue(const QString &section, const QString &key, const QString &defaultText,
                  const QString &first = {}, const QString &second = {});
QString Msg(int number, const QString &first = {}, const QString &second = {});
QString GMsg(int number, const QString &first = {}, const QString &second = {});
QString RemplaceUnites(QString &text);
void TraduireFeuille(QWidget *window);
