#pragma once
#include <string>

// The head of a report, what files it: the project and the line it is
// for, the day it was made and who made it (UTF-8). A report given an
// empty header has no head.
struct CReportHeader {
    std::string strProject;
    std::string strLineTag;
    std::string strDate; // as it is to be printed, "2026-12-26"
    std::string strPreparedBy;

    bool Empty() const {
        return strProject.empty() && strLineTag.empty() && strDate.empty() && strPreparedBy.empty();
    }
};
