#pragma once

#include <QString>

class QWidget;

// Control classes by programmatic identifier ("ZebComboDate6.ZebCbDate"),
// each with the factory that creates an instance on a parent window: what
// the platform's registration of component classes gave the windows.
//
// Where the table lives: platform is a static library linked into the
// control libraries as well as into the program, so each of them carries its
// own copy of this table. A library that filled "its" table would fill one
// the program may never read (which copy the dynamic linker binds depends on
// the link order, nothing to build on). So a control library never calls into this file:
// it exports `<Library>RegisterControls(Registrar)`, and whoever wants its
// classes hands it the registering function of the copy it uses itself. The
// program's start-up does that through addLibrary; failing that, create()
// finds the library by the identifier's first part in the program folder and
// lets it register there, as a component registration would. Either way the
// entries land in the one table that create() reads.
namespace ControlRegistry {

using Factory = QWidget *(*)(QWidget *parent);
using Registrar = void (*)(const char *progId, Factory factory);
using LibraryEntry = void (*)(Registrar registrar);

// The registering function handed to control libraries.
void registerControl(const char *progId, Factory factory);
// Lets a library's entry register its classes here.
void addLibrary(LibraryEntry entry);
bool isRegistered(const QString &progId);
// A new instance of the class on the parent. Raises VbError 429 when no
// library provides the class.
QWidget *create(const QString &progId, QWidget *parent);
// Forgets every class (tests).
void clear();

} // namespace ControlRegistry
