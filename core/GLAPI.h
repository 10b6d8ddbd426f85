#pragma once

// System facts read from the platform directly, and the hook that hands the
// mouse wheel to the grid that has the focus.

#include <QString>
#include <cstdint>

// Target of the wheel: 0 none, 1 the main window's log-book grids, 2 the
// summary window's grid.
inline int32_t GLCibleMolette = 0;
// The main window's wheel hook (0 when none is installed).
inline int32_t GLHandleHookMolette = 0;

// True when the path lies on a fixed drive: here a local file system, neither
// a network share nor a removable or optical medium. False for an empty path
// and for a Windows network path ("\\server\share").
bool GLDisqueFixe(const QString &path);
// True when a host can be reached: the system routes to the outside (a
// default route), or the host of adresse, named by its address or by a name
// the hosts file resolves, lies on a route the system has (the loopback
// included). Reads the kernel's tables only: it never waits on the network.
bool GLInternetConnecte(const QString &adresse = {});
// The same from the texts of the kernel's IPv4 and IPv6 routing tables (as
// /proc/net/route and /proc/net/ipv6_route give them) and of the hosts file.
bool GLInternetConnecte(const QString &adresse, const QByteArray &routes4, const QByteArray &routes6,
                        const QByteArray &hosts);
// The computer's name, "" when the platform does not give one.
QString GLNomOrdinateur();
// The folder of the system's programs.
QString GLRepertoireSysteme();
// The first processor's speed in MHz as decimal text, "0" when unknown.
QString GLFrequenceProcesseur();
// The first processor's name, "" when unknown.
QString GLNomProcesseur();
// The same, read from the given processor-facts file (as /proc/cpuinfo
// writes it) and highest-frequency file (kHz, as the kernel writes it).
QString GLFrequenceProcesseur(const QString &cpuinfo, const QString &frequenceMax);
QString GLNomProcesseur(const QString &cpuinfo);
// Runs the command and waits for its end, letting the program's events
// through every second; a command that cannot start returns at once.
void GLShellAttendre(const QString &command, int32_t &windowStyle);
// Starts the calculator the options name (GLCalculatrice), directly, never
// through a shell; message 233 when it is not a program that starts.
void LanceCalculatrice();

// The message record the hook receives.
struct tMSG
{
    int32_t hwnd = 0;
    int32_t message = 0;
    int32_t wParam = 0; // wheel: distance in the high 16 bits, mouse keys in the low
    int32_t lParam = 0;
    int32_t time = 0;
    int32_t ptX = 0; // cursor, screen coordinates
    int32_t ptY = 0;
};
constexpr int32_t kWM_MOUSEWHEEL = 522;

// The hook procedure: a wheel message goes to the wheel control of the
// target's window; every message then goes on unchanged. The result is the
// next hook's (0).
int32_t GLHookMolette(int32_t code, int32_t wParam, tMSG &msg);

// Installs a wheel hook on the program's thread: every wheel turn the
// program receives passes through GLHookMolette once per installed hook.
// Returns the hook's handle (never 0).
int32_t installeHookMolette();
// Removes a hook; a handle already removed (or 0) does nothing.
void retireHookMolette(int32_t handle);
int nombreHooksMolette();
