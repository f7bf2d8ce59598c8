// Loaded into the installed program (LD_PRELOAD) by install-deb.sh: once the
// main window is up it looks at the program as a user would, through its
// menu, and writes what it saw as key=value lines to the file named by
// DRAVIK_PROBE_REPORT, then closes the window so that the program ends as
// it does for the user. The script judges the lines. A message box that
// comes up is written down and answered, so the probe never hangs; a
// program that shows no window within its time is ended with status 3.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextStream>
#include <QTimer>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kViewCalculator = 32772;
constexpr int kViewPipes = 32773;
constexpr int kViewFluids = 32774;
constexpr int kHelpIndex = 57666;
constexpr int kGiveUpMs = 30000;

QStringList g_lines;

void Note(const QString& key, const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    g_lines << key + QLatin1Char('=') + v;
}

void WriteReport() {
    const char* path = std::getenv("DRAVIK_PROBE_REPORT");
    if (!path)
        return;
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextStream out(&f);
    for (const QString& line : g_lines)
        out << line << '\n';
}

QMainWindow* MainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible())
            return m;
    return nullptr;
}

// Chooses the menu command nID as a click on its item would.
bool Choose(QMainWindow* main, int nID) {
    for (QAction* a : main->menuBar()->findChildren<QAction*>())
        if (a->data().toInt() == nID && !a->menu()) {
            a->trigger();
            QApplication::processEvents();
            return true;
        }
    for (QAction* a : main->menuBar()->actions())
        if (a->data().toInt() == nID && !a->menu()) {
            a->trigger();
            QApplication::processEvents();
            return true;
        }
    return false;
}

// The visible list box with the control number nID in the main window.
void NoteList(QMainWindow* main, const char* key, int nID) {
    const QString name = QStringLiteral("IDC_%1").arg(nID);
    for (auto* list : main->findChildren<QListWidget*>(name))
        if (list->isVisible()) {
            Note(QLatin1String(key) + QLatin1String(".count"), QString::number(list->count()));
            QStringList items;
            for (int i = 0; i < list->count(); ++i)
                items << list->item(i)->text();
            Note(QLatin1String(key) + QLatin1String(".items"), items.join(QLatin1Char('|')));
            return;
        }
    Note(QLatin1String(key) + QLatin1String(".count"), QStringLiteral("none"));
}

void Probe(QMainWindow* main) {
    Note(QStringLiteral("title"), main->windowTitle());
    Note(QStringLiteral("pipes.command"), Choose(main, kViewPipes) ? "yes" : "no");
    NoteList(main, "pipes", 1008);
    Note(QStringLiteral("fluids.command"), Choose(main, kViewFluids) ? "yes" : "no");
    NoteList(main, "fluids", 1010);
    Choose(main, kViewCalculator);
    Choose(main, kHelpIndex);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow") && w->isVisible()) {
            Note(QStringLiteral("help.title"), w->windowTitle());
            if (auto* b = w->findChild<QTextBrowser*>())
                Note(QStringLiteral("help.start"), b->toPlainText().left(80));
            w->close();
        }
    Note(QStringLiteral("done"), QStringLiteral("yes"));
    WriteReport();
    main->close();
}

// Message boxes are written down and answered with their default button.
void AnswerBoxes() {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        Note(QStringLiteral("box"), box->text());
        QAbstractButton* button = box->defaultButton();
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
        else
            box->done(QMessageBox::Ok);
    }
}

void Start() {
    auto* boxes = new QTimer(qApp);
    QObject::connect(boxes, &QTimer::timeout, qApp, AnswerBoxes);
    boxes->start(20);
    QTimer::singleShot(kGiveUpMs, qApp, [] {
        Note(QStringLiteral("timeout"), QStringLiteral("yes"));
        WriteReport();
        ::_exit(3);
    });
    auto* wait = new QTimer(qApp);
    QObject::connect(wait, &QTimer::timeout, qApp, [wait] {
        if (QMainWindow* main = MainWindow()) {
            wait->stop();
            QTimer::singleShot(0, qApp, [main] { Probe(main); });
        }
    });
    wait->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
