#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Odomia"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Odomia"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
