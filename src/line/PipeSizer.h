#pragma once
#include "batch/CaseResult.h"
#include "batch/FlowCase.h"

#include <string>
#include <vector>

class CCaseSolver;
class CCaseWorker;

// Picks the pipe size of one run of pipe for a given flow: every entry of
// the catalogue whose name contains the family text ("Sch 40", compared
// without regard to case), ordered by inside diameter, is tried as 100 m of
// straight pipe (no fittings) through the solver, and the smallest that
// meets every criterion is chosen. The drop per 100 m is that straight
// pipe's friction gradient; fittings and fixed losses are left out, as the
// line-sizing tables of common practice state their limits.
//
// Default criteria (common practice line-sizing tables of process design
// handbooks, stated for the service the fluid has):
//   liquid (water and the like): velocity up to 3 m/s, drop up to
//     45 kPa per 100 m (2 psi per 100 ft);
//   steam (a water or steam record lighter than 50 kg/m3): up to 30 m/s,
//     11 kPa per 100 m (0.5 psi per 100 ft);
//   other gases and vapours: up to 20 m/s, 11 kPa per 100 m.
// No minimum velocity unless the user gives one (slurries, lines that must
// not silt or must carry their air out).
class CPipeSizer {
  public:
    enum Service { Liquid = 0, Steam, Gas };

    struct SCriteria {
        double m_dMaxVelocity = 0;    // m/s; 0: the service's default
        double m_dMaxDropPer100m = 0; // Pa per 100 m; 0: the service's default
        double m_dMinVelocity = 0;    // m/s; 0: none
    };

    struct SCandidate {
        std::string m_strPipe;          // catalogue name (UTF-8)
        double m_dDiameter = 0;         // m, inside
        double m_dVelocity = 0;         // m/s
        double m_dDropPer100m = 0;      // Pa per 100 m
        int m_nStatus = 0;              // the solver's status for this size
        std::string m_strMessage;       // its message
        bool m_bVelocityPass = false;   // velocity <= max
        bool m_bDropPass = false;       // drop <= max
        bool m_bMinVelocityPass = true; // velocity >= min (true when no min)
        bool Pass() const {
            return m_nStatus >= 0 && m_bVelocityPass && m_bDropPass && m_bMinVelocityPass;
        }
    };

    struct SResult {
        int m_nStatus = 0;        // 0, a warning of the chosen size, or an error
        std::string m_strMessage; // "" for 0
        int m_nChosen = -1;       // index into m_aCandidates; -1: none
        SCriteria m_criteria;     // as applied (defaults filled in)
        Service m_nService = Liquid;
        std::vector<SCandidate> m_aCandidates; // by inside diameter
        bool Solved() const { return m_nStatus >= 0 && m_nChosen >= 0; }
        const SCandidate* Chosen() const {
            return m_nChosen >= 0 ? &m_aCandidates[static_cast<std::size_t>(m_nChosen)] : nullptr;
        }
    };

    // Status codes: no catalogue entry in the family, no size meets the
    // criteria, the case gives no flow (sizing needs a volume or mass flow),
    // a criterion that is not a positive number.
    static constexpr int kNoFamily = -1065;
    static constexpr int kNoSizeMeets = -1066;
    static constexpr int kNoFlow = -1067;
    static constexpr int kBadCriteria = -1068;

    // The default criteria of a service, and the service of a solved case.
    static SCriteria Defaults(Service service);
    static Service ServiceOf(const CCaseResult& result);
    static const char* ServiceName(Service service); // "liquid", "steam", "gas"

    // The catalogue entries of a family: indices, by inside diameter.
    static std::vector<int> Family(const CCaseSolver& solver, const std::string& family);

    // Sizes base (its fluid, state, roughness or material and given flow;
    // its conduit and length are replaced) over the family.
    // The sizes are solved on worker (one of solver's) when given, else on
    // one made for the call.
    static SResult Size(const CCaseSolver& solver, const CFlowCase& base, const std::string& family,
                        const SCriteria& criteria, CCaseWorker* worker = nullptr);
};
