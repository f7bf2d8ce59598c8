#pragma once
#include "batch/CaseResult.h"
#include "batch/FlowCase.h"
#include "fluids/FluPropArray.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPipeDoc;
class CFluProp;

// Solves cases through the calculation document exactly as the calculator
// does: the same validation, status codes and texts, fluid evaluation and
// warnings. It holds the fluids database and the pipe and material
// catalogue, read once; after loading, Solve and the lookups only read the
// solver, so one solver serves any number of threads at once (the property
// evaluation keeps its state per thread).
class CCaseSolver {
  public:
    // Names a catalogue material (the calculator's material numbers 1..7).
    static constexpr const char* kMaterialNames[7] = {"CS", "CI",    "DT",   "GI",
                                                      "CM", "User1", "User2"};

    CCaseSolver();
    ~CCaseSolver();
    CCaseSolver(const CCaseSolver&) = delete;
    CCaseSolver& operator=(const CCaseSolver&) = delete;

    // Reads the pipe and material catalogue (PIPES, MATERIALS) and FFAVG
    // from the settings file iniPath, and the fluids database from dbPath;
    // an empty dbPath takes the file the settings name under FLUIDB, else
    // "DVFLUDB0.DAT", relative to the settings file's folder. Never writes
    // either file. Returns "" on success, else the message (a database that
    // cannot be read, a settings file that does not exist). The program's
    // settings path (CSettings) is neither used nor changed.
    std::string Load(const std::string& iniPath, const std::string& dbPath = {});
    // Where the files were looked for, as Load left them (the database path
    // resolved).
    const std::string& SettingsPath() const { return m_strSettingsPath; }
    const std::string& DatabasePath() const { return m_strDatabasePath; }

    // The files a command-line program uses when none are named: the working
    // folder's DRAVIK.INI when there is one, else the one shipped beside the
    // executable (exeDir/../data in a build tree, exeDir/../share/dravik
    // in an installation). "" when none of them exists.
    static std::string FindSettingsFile(const std::string& exeDir);

    // Solves one case through a fresh CPipeDoc that never writes the
    // settings file. Lookup failures give status CCaseResult::kInputError.
    CCaseResult Solve(const CFlowCase& flowCase) const;

    // Puts the case into doc as the calculator's views would: conduit
    // (catalogue pipe, diameter or shape with its description), roughness
    // or material, fluid (the record copied into doc's database and
    // selected, or the user's density and viscosity), T, P, L, K, input mode
    // and given value, and the options. Returns "" or the message of the
    // first input that cannot be found or is not valid (a shape's own
    // message, "unknown pipe ...", "unknown fluid ...", ...). doc's own
    // catalogue is not needed; its database is replaced when the fluid is a
    // record.
    std::string ApplyCase(const CFlowCase& flowCase, CPipeDoc& doc) const;
    // The case that doc (the desktop's document) holds: its pipe by name when
    // the diameter is still the catalogue's, else its diameter, or its
    // hydraulic diameter and flow area; its material by name or its
    // roughness; its fluid record by name or its density and viscosity; T
    // and P as the user gave them (before a range reset), L, K, input mode
    // and the given value. Reads doc only.
    static CFlowCase CaseFromDocument(const CPipeDoc& doc);

    // Lookups. Pipe names compare exactly after trimming blanks, then
    // without regard to case. A fluid is found by name (exactly, then without
    // regard to case; the first record of that name), by name with its
    // state tag ("Propane {l}") or by record number ("#12"). Material names
    // without regard to case. -1 when not found.
    int FindPipe(const std::string& name) const;
    // A plain name that more than one record carries is not found
    // (kAmbiguousFluid): UnknownFluidMessage lists the tagged names.
    int FindFluid(const std::string& name) const;
    static constexpr int kAmbiguousFluid = -2;
    int FindMaterial(const std::string& name) const; // 1..7
    // The message for a name that was not found, with a hint of near names.
    std::string UnknownPipeMessage(const std::string& name) const;
    std::string UnknownFluidMessage(const std::string& name) const;

    // The catalogue and database as loaded. Pipe 0 and fluid 0 are the
    // user-defined entries.
    int PipeCount() const { return static_cast<int>(m_astrPipeNames.size()); }
    const std::string& PipeName(int i) const;                  // UTF-8
    double PipeDiameter(int i) const;                          // m, as the document takes it
    int MaterialCount() const { return m_nMaterialCount - 1; } // 5, 6 or 7
    double MaterialRoughness(int material) const;              // m; material 1..7
    int FluidCount() const { return m_Fluids.m_nFluids; }
    const CFluProp& Fluid(int i) const { return m_Fluids.GetFluid(i); }
    std::string FluidName(int i) const; // UTF-8
    // The name that finds record i again: with its state tag ("Propane {sl}")
    // when another record has the same name.
    std::string TaggedFluidName(int i) const;
    // FFAVG of the settings file: the transition blend of the friction factor.
    bool AverageFanning() const { return m_bAvgFanning != 0; }

    // The catalogue entries and the record a case names, found once for
    // cases that share their names and differ only in their numbers (0 for
    // what the case does not name, -1 or kAmbiguousFluid for a name that is
    // not found, as the lookups above give them).
    struct SLookups {
        int nPipe = 0;
        int nMaterial = 0;
        int nFluid = 0;
    };
    SLookups Lookups(const CFlowCase& flowCase) const;

  private:
    friend class CCaseWorker;

    // ApplyCase, telling which record of the solver's database the case's
    // fluid is (0 for the user's own or one of the document's database).
    // With held, doc is a worker's document whose slot 1 holds the solver's
    // record *held (0: none yet): the record is copied only when the case
    // names another one, and the fields an evaluation writes into it are
    // put back as a fresh copy has them.
    std::string Apply(const CFlowCase& flowCase, CPipeDoc& doc, int& record, int* held = nullptr,
                      const SLookups* known = nullptr) const;
    // Applies the case to doc (as a fresh document or a worker's, see
    // Apply), calculates and fills result, whose earlier contents are
    // cleared first.
    // With known, the case's names are those found by Lookups(flowCase).
    // Without notes, the texts only a report or a single result shows (the
    // notes, the compressibility verdict in words, the conduit's name) are
    // not made; every other field is the same.
    void SolveIn(const CFlowCase& flowCase, CPipeDoc& doc, int* held, CCaseResult& result,
                 const SLookups* known = nullptr, bool notes = true) const;
    // m_anFluidNameCount and m_astrFluidNamesTagged from the names.
    void CountFluidNames();
    // The phase of the record at the given T and P: a warning (and the
    // row's status when it was clean) for a state the record's phase does
    // not describe.
    static void JudgePhase(const CPipeDoc& doc, CCaseResult& result);
    // A gas line's compressible solution into result, with its verdict;
    // false when the line is not a gas line or the solution cannot be
    // made (the incompressible ratio then judges it).
    static bool SolveGasLine(const CPipeDoc& doc, CCaseResult& result, double heatCapacityRatio);

    std::string m_strSettingsPath;
    std::string m_strDatabasePath;
    std::vector<std::string> m_astrPipeNames; // Windows-1252 as in the file
    std::vector<std::string> m_astrPipeNamesUtf8;
    std::vector<float> m_afPipeDiameters;
    float m_fMaterialRoughness[10];
    int m_nMaterialCount; // as CPipeDoc counts: 6, 7 or 8 including the user's
    std::int16_t m_bAvgFanning;
    CFluPropArray m_Fluids;
    std::vector<std::string> m_astrFluidNamesUtf8;
    std::vector<std::string> m_astrFluidNamesTagged; // TaggedFluidName of each
    std::vector<std::int16_t> m_anFluidNameCount;    // records of the same name (any case)
    // The first entry (from 1) of each exact UTF-8 name, so a lookup by the
    // exact name needs no scan of the lists.
    // Looked up by a view of the trimmed name, without a copy.
    struct SNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>()(s);
        }
    };
    using NameIndex = std::unordered_map<std::string, int, SNameHash, std::equal_to<>>;
    NameIndex m_PipeIndex;
    NameIndex m_FluidIndex;
};
