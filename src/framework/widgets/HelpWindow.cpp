/*
 * Shows help topics in a text browser with Contents and Back buttons. ShowTopic is the way in from
 * outside: it loads the file when needed, reports a missing file or topic as plain text, and
 * otherwise calls Display, which links and buttons use too. Display changes the page and the
 * current context, and records the topic being left when told to.
 */
#include "framework/widgets/HelpWindow.h"

#include "resources/StringTable.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

CHelpWindow::CHelpWindow() : QWidget(nullptr), m_pBrowser(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pBrowser, 1);
    // The browser no longer follows links itself; a click only raises anchorClicked, so links that
    // are not topics do nothing.
    m_pBrowser->setOpenLinks(false);
    m_pBrowser->setFocus(); // keys scroll the topic from the start
    m_pBrowser->setAutoFillBackground(true);
    QPalette pal = m_pBrowser->palette();
    pal.setColor(QPalette::Base, Qt::white);
    m_pBrowser->setPalette(pal);
    resize(560, 480);

    // Esc and Ctrl+W close the window, wherever its focus is.
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // "topic:131173" has the path "131173". A path that is no number converts to 0, which is
        // the contents page.
        if (url.scheme() == QLatin1String("topic"))
            Display(url.path().toULong(), true);
    });
    connect(contents, &QPushButton::clicked, this, [this] { Display(CHelpFile::kContents, true); });
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_history.empty())
            return;
        const unsigned long previous = m_history.back();
        m_history.pop_back();
        // Going back does not record the page being left, or a second Back would return to it
        // instead of going further.
        Display(previous, false);
    });
}

CHelpWindow::~CHelpWindow() = default;

bool CHelpWindow::ShowTopic(const std::string& helpPath, unsigned long context) {
    // A load that failed is tried again on each call. The history is cleared with every load,
    // since its numbers belong to the previous file.
    if (!m_bLoaded || helpPath != m_strPath) {
        m_strPath = helpPath;
        m_bLoaded = m_file.Load(helpPath);
        m_history.clear();
    }
    const QString app = QString::fromStdString(LoadResString(AFX_IDS_APP_TITLE));
    if (!m_bLoaded) {
        setWindowTitle(app + QStringLiteral(" Help"));
        m_pBrowser->setPlainText(QStringLiteral("The help file \"%1\" could not be opened.")
                                     .arg(QString::fromStdString(helpPath)));
        return false;
    }
    if (!m_file.Find(context)) {
        setWindowTitle(app + QStringLiteral(" Help"));
        m_pBrowser->setPlainText(
            QStringLiteral("The help file has no topic for context %1.").arg(context));
        return false;
    }
    // Only a change of topic in a visible window becomes a step for Back; reopening the window or
    // asking for the same topic adds none.
    Display(context, m_nContext != context && isVisible());
    return true;
}

void CHelpWindow::Display(unsigned long context, bool bRemember) {
    const CHelpFile::Topic* topic = m_file.Find(context);
    if (!topic)
        return;
    // The old context is looked up too, so that Back never gets a number this file does not have.
    if (bRemember && m_file.Find(m_nContext))
        m_history.push_back(m_nContext);
    m_nContext = context;
    setWindowTitle(QString::fromStdString(LoadResString(AFX_IDS_APP_TITLE)) +
                   QStringLiteral(" Help - ") + QString::fromStdString(topic->title));
    m_pBrowser->setHtml(QString::fromStdString(topic->html));
    // Keys scroll the new page, also after a click on Contents or Back.
    m_pBrowser->setFocus();
}

std::string CHelpWindow::CurrentTitle() const {
    const CHelpFile::Topic* t = m_file.Find(m_nContext);
    return t ? t->title : std::string();
}

std::string CHelpWindow::CurrentText() const {
    // The text as displayed, without HTML tags; after a failed ShowTopic it is the error message.
    return m_pBrowser->toPlainText().toStdString();
}
