// The report window on pages of its own: showing, printing to a PDF file,
// saving as PDF and HTML through its buttons, refusals, help.
#include "report/ReportWindow.h"
#include "ReportSupport.h"
#include "support/AppFixture.h"
#include "support/DialogDriver.h"
#include "support/ModalDriver.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Row i reads i * 11 followed by ".5 kPa", so row 3 gives 33.5 kPa and row 150 gives 1650.5 kPa.
// The tests search for these figures, so the formula and their expected texts must change
// together.
std::string Page(const std::string& title, int nRows) {
    std::string html = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
                       "</title><style>td{padding:2px 6px}</style></head><body><h1>" + title +
                       "</h1><table>";
    for (int i = 1; i <= nRows; ++i)
        html += "<tr><td>Quantity " + std::to_string(i) + "</td><td>" + std::to_string(i * 11) +
                ".5 kPa</td></tr>";
    return html + "</table><p>Temperature 25 \u00b0C</p></body></html>";
}

// Makes text from pdf::Text searchable as phrases: pdftotext -layout pads table columns with runs
// of spaces, and line ends or form feeds can fall between words.
std::string Collapse(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\f')
            c = ' ';
    // Each pass drops one space of the first pair found and searches again from the start, so
    // three spaces in a row take two passes. The loop ends when no pair is left.
    for (std::size_t i; (i = s.find("  ")) != std::string::npos;)
        s.erase(i, 1);
    return s;
}

} // namespace

class ReportWindow : public CAppFixture {
  protected:
    void SetUp() override {
        // The base must come first: it enters the temporary folder and resets the program-wide
        // switches, and Start then runs the program in that state.
        CAppFixture::SetUp();
        Start();
    }
    // Waits until the window is on screen, so that the clicks and keys a test sends next have a
    // shown window to go to.
    CReportWindow* ShowPage(const std::string& html) {
        CReportWindow* w = CReportWindow::Show(Frame(), html);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    // Installed when the fixture is constructed, before SetUp starts the program. Both answers
    // begin empty, so every file or printer question counts as cancelled until a test sets a path.
    CScriptedReportDialogs m_dialogs;
};

TEST_F(ReportWindow, OneWindowShowsTheLatestPage) {
    EXPECT_EQ(CReportWindow::Find(Frame()), nullptr);
    CReportWindow* w = ShowPage(Page("First case", 3));
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(w->PlainText().find("First case"), std::string::npos);
    EXPECT_NE(w->PlainText().find("33.5 kPa"), std::string::npos);
    EXPECT_NE(w->windowTitle().toStdString().find("Report"), std::string::npos);
    QTest::mouseClick(w->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    CReportWindow* again = ShowPage(Page("Second case", 2));
    EXPECT_EQ(again, w) << "the window is kept for the run";
    // The kept window must replace its page, not add to it.
    EXPECT_EQ(again->PlainText().find("First case"), std::string::npos);
    EXPECT_NE(again->PlainText().find("Second case"), std::string::npos);
    // F1 opens the report's help topic.
    QTest::keyClick(again->Browser(), Qt::Key_F1);
    EXPECT_EQ(HelpContext(), kHelpCommandBase + ID_FILE_REPORT);
}

TEST_F(ReportWindow, PrintsToAPdfFileOnOnePage) {
    CReportWindow* w = ShowPage(Page("Printed case", 12));
    const std::string file = m_dir.File("printed.pdf");
    // Cancelling the printer question prints nothing.
    QTest::mouseClick(w->PrintButton(), Qt::LeftButton);
    // The count proves the button did ask, so the absent file is due to the cancelled question and
    // not to a click that missed.
    EXPECT_EQ(m_dialogs.m_nPrinterQuestions, 1);
    EXPECT_FALSE(std::filesystem::exists(file));

    m_dialogs.m_strPrintTo = file;
    QTest::mouseClick(w->PrintButton(), Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(pdf::Pages(file), 1);
    const std::string text = Collapse(pdf::Text(file));
    EXPECT_NE(text.find("Printed case"), std::string::npos) << text;
    // Row 12 holds 12 * 11 = 132, hence 132.5. The two cells match as one phrase because Collapse
    // leaves a single space between them.
    EXPECT_NE(text.find("Quantity 12 132.5 kPa"), std::string::npos) << text;
    EXPECT_NE(text.find("25 \u00b0C"), std::string::npos) << text;
}

TEST_F(ReportWindow, ALongPageIsScaledOntoOneSheet) {
    CReportWindow* w = ShowPage(Page("Long case", 150));
    const std::string file = m_dir.File("long.pdf");
    ASSERT_TRUE(w->SaveAsPdf(file));
    EXPECT_EQ(pdf::Pages(file), 1);
    const std::string text = Collapse(pdf::Text(file));
    // Finding both the first and the last row on the single sheet shows that the page was shrunk
    // to fit rather than cut off.
    EXPECT_NE(text.find("Quantity 1 11.5 kPa"), std::string::npos);
    EXPECT_NE(text.find("Quantity 150 1650.5 kPa"), std::string::npos);
}

TEST_F(ReportWindow, SavesThroughItsButtonsUnderTheChosenNames) {
    const std::string page = Page("Saved case", 4);
    CReportWindow* w = ShowPage(page);
    // Cancelled: nothing written, nothing said.
    QTest::mouseClick(w->HtmlButton(), Qt::LeftButton);
    QTest::mouseClick(w->PdfButton(), Qt::LeftButton);
    // The names stand in the order of the clicks, HTML before PDF, and show that both questions
    // were really asked.
    EXPECT_EQ(m_dialogs.m_astrSuggested, (std::vector<std::string>{"report.html", "report.pdf"}));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()));

    m_dialogs.m_strSaveAs = m_dir.File("case.html");
    QTest::mouseClick(w->HtmlButton(), Qt::LeftButton);
    EXPECT_EQ(CTempDir::Read(m_dir.File("case.html")), page) << "the page byte for byte";

    m_dialogs.m_strSaveAs = m_dir.File("case.pdf");
    QTest::mouseClick(w->PdfButton(), Qt::LeftButton);
    EXPECT_EQ(pdf::Pages(m_dir.File("case.pdf")), 1);
    EXPECT_NE(Collapse(pdf::Text(m_dir.File("case.pdf"))).find("Saved case"), std::string::npos);
}

TEST_F(ReportWindow, AFileThatCannotBeWrittenIsSaid) {
    CReportWindow* w = ShowPage(Page("Refused", 1));
    // A folder of that name, and a folder that does not exist.
    std::filesystem::create_directory(m_dir.Path() / "taken.html");
    for (const std::string& path : {m_dir.File("taken.html"), m_dir.File("missing/x.html")}) {
        // Announced before the click, because the scripted box fails the test on any message it
        // was not told to expect. Each refused save needs its own call.
        m_boxes.Expect(IDOK);
        m_dialogs.m_strSaveAs = path;
        QTest::mouseClick(w->HtmlButton(), Qt::LeftButton);
        // Stops here when no box came, since back() on an empty list is undefined.
        ASSERT_FALSE(m_boxes.Boxes().empty());
        EXPECT_EQ(m_boxes.Boxes().back().text, "Could not write " + path + ".");
    }
    m_boxes.Expect(IDOK);
    m_dialogs.m_strSaveAs = m_dir.File("missing/x.pdf");
    QTest::mouseClick(w->PdfButton(), Qt::LeftButton);
    EXPECT_EQ(m_boxes.Boxes().back().text, "Could not write " + m_dir.File("missing/x.pdf") + ".");
    // A refused save must not create the absent folder on its way.
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "missing"));
}

// Without scripted answers the toolkit's own dialogs come up; they are
// worked here as a user would, and closed.
class ReportWindowToolkitDialogs : public CAppFixture {
  protected:
    void SetUp() override {
        CAppFixture::SetUp();
        Start();
    }
};

TEST_F(ReportWindowToolkitDialogs, SaveAsPdfAsksForTheFileAndPrintCanBeCancelled) {
    CReportWindow* w = CReportWindow::Show(Frame(), Page("Asked case", 2));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const std::string file = m_dir.File("asked.pdf");
    std::string caption;
    // Set up before the click, because a modal dialog holds up the click until it is closed. An
    // ASSERT in here leaves only this function, not the test.
    ui::WhenModal([&](QWidget* dlg) {
        auto* fd = qobject_cast<QFileDialog*>(dlg);
        ASSERT_NE(fd, nullptr) << "not a file dialog";
        caption = fd->windowTitle().toStdString();
        EXPECT_EQ(fd->acceptMode(), QFileDialog::AcceptSave);
        // The name typed into the dialog's own field, then Enter.
        auto* name = fd->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Qt's own file dialog gives its name field this object name; a native dialog of the
        // platform would have no such child.
        ASSERT_NE(name, nullptr);
        name->setFocus();
        ui::TypeOver(name, QString::fromStdString(file));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(w->PdfButton(), Qt::LeftButton);
    // Still empty if the dialog never came up, so this also proves that the function above ran.
    EXPECT_EQ(caption, "Save Report as PDF");
    EXPECT_EQ(pdf::Pages(file), 1);

    bool asked = false;
    ui::WhenModal([&](QWidget* dlg) {
        // The kind of dialog is noted first and then any dialog is rejected, so a wrong one fails
        // the check below instead of leaving the click waiting.
        asked = qobject_cast<QPrintDialog*>(dlg) != nullptr;
        qobject_cast<QDialog*>(dlg)->reject();
    });
    QTest::mouseClick(w->PrintButton(), Qt::LeftButton);
    EXPECT_TRUE(asked) << "no print dialog";
}
