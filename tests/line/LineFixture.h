#pragma once
#include "batch/BatchFixture.h"
#include "line/FittingLibrary.h"
#include "line/Line.h"
#include "line/LineTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The shipped settings, database and fittings library, with helpers that
// make lines of round pipes and the user's own fluid.
class LineFixture : public BatchFixture {
  protected:
    void SetUp() override {
        BatchFixture::SetUp();
        library = ShippedLibrary();
    }

    // The shipped fittings library as a program started afresh reads it.
    static CFittingLibrary ShippedLibrary() {
        CFittingLibrary l;
        EXPECT_EQ(l.Load(SourceDir() + "/data/fittings.csv"), "");
        return l;
    }

    // A round pipe of diameter D and roughness e (m), length L (m),
    // elevation change dz (m), fittings as a line file's cell.
    CLineSegment Pipe(double D, double e, double L, double dz = 0,
                      const std::string& fittings = {}) const {
        CLineSegment s;
        s.m_Conduit.m_nConduit = CFlowCase::RoundPipe;
        s.m_Conduit.m_dDiameter = D;
        s.m_Conduit.m_dRoughness = e;
        s.m_Conduit.m_dLength = L;
        s.m_dElevation = dz;
        const std::string m = CFittingUse::ParseList(fittings, library, s.m_aFittings);
        EXPECT_EQ(m, "");
        return s;
    }
    // A line of the user's own fluid at inlet pressure p (Pa).
    static CLine UserLine(double rho, double mu, double p) {
        CLine line;
        line.m_strTag = "test";
        line.m_dDensity = rho;
        line.m_dViscosity = mu;
        line.m_dPressure = p;
        return line;
    }
    // Reads a line file's text with the shipped library.
    std::vector<CLineTable::SLineRead> Read(const std::string& text,
                                            std::string* header = nullptr) {
        std::vector<CLineTable::SLineRead> lines;
        const std::string m = CLineTable::ReadText(text, library, lines);
        if (header)
            *header = m;
        else
            EXPECT_EQ(m, "");
        return lines;
    }

    CFittingLibrary library;
};
