/*
 * Fills a dialog's version text and looks such a text up in an executable, with a fallback word
 * for an empty value.
 */
#include "app/AboutDlg.h"

#include "framework/widgets/DataExchange.h"
#include "framework/widgets/VersionInfo.h"
#include "resources/CommandIds.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

void CAboutDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, 1014, m_strVersion);
}

std::string CAboutDlg::VersionOf(const std::string& exePath) {
    std::string v = CVersionInfo::QueryValue(exePath, CVersionInfo::kFileVersionKey);
    return v.empty() ? "Unknown" : v;
}
