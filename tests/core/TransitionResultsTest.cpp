// The results of the flow solver around the transition band, pinned bit for
// bit: the friction factor's work that does not change between the passes
// of the pressure-drop iteration is done once per calculation, and that must
// not move a single result. The values were recorded from the solver that
// recomputed everything on every pass (D = 0.0254 m, rho = 998 kg/m3,
// mu = 0.001 Pa s, the pressure drops those of mode 301 at Re 2050 to 3790).
#include "DocFixture.h"
#include "calc/ConduitFriction.h"

namespace {

using TransitionResults = DocFixture;

// Sets the fluid and the averaging switch but not the bore, which has to be 0.0254 m in the
// fixture's document already. With these values Re is V * 998 * 0.0254 / 0.001, or 25349.2 times
// the velocity, so another default diameter would shift all the recorded results.
void SetFluid(CPipeDoc& doc, int average) {
    // The tables hold the switch as an int with the values 0 and 1, so narrowing it to 16 bits
    // loses nothing.
    doc.m_bAvgFanning = static_cast<std::int16_t>(average);
    // Density acts in three places: in Re, in the step from volume to mass flow, and in the
    // velocity pressure rho * V * V / 2 that scales both the pipe and the fitting losses.
    doc.m_dDensity = 998;
    doc.m_dViscosity = 1e-3;
}

// Solves backwards from a pressure drop to the flow. The 144 rows combine both averaging settings,
// two roughnesses, three lengths and K of 0 or 1 with six target Reynolds numbers: 2050, 2500,
// 2900, 3300, 3500 and 3790. All lie between 2000 and 3800, where the averaging setting changes
// the friction factor. Equality is exact, so regrouping a sum, adding a pass or letting the
// compiler fuse a multiply and an add can fail rows even when the physics is unchanged.
TEST_F(TransitionResults, PressureDropModeKeepsEveryBit) {
    // Results are hexadecimal floating literals because these state a double's bits directly, with
    // no decimal rounding. Rows that look redundant are not: at Re 2900 with averaging, e = 1e-05
    // and K = 0, the velocity for L = 1 ends in 97a and for L = 10 in 97b, one unit in the last
    // place apart.
    const struct {
        // With 1 the friction factor is blended across the band, with 0 it is not. For e = 1e-05
        // near Re 2050 that gives f of about 0.00787 against 0.01235, while near 3790 the two have
        // closed to about 0.01020 and 0.01024.
        int average;
        // Inputs in metres, metres, no unit and pascals. The drop is (4 * f * L / D + K) * rho * V
        // * V / 2. In the first row that is about 4.05 Pa with K = 0; K = 1 adds one velocity
        // pressure of 3.26 Pa and gives the 7.31 Pa of the seventh row. At L = 100 the same 3.26
        // Pa is under one percent of the total, so the short pipes are the rows that weigh the
        // fitting term.
        double e, L, K, dP;
        // Zero in all rows: no error and no warning is expected inside the band, with averaging on
        // or off.
        int status;
        // Velocity in m/s, volume flow in m3/s, mass flow in kg/s, then Reynolds number and
        // Fanning friction factor. They form one chain, so the first column that differs tells
        // where a change entered. The first row holds about 0.08087, 4.098e-5, 0.0409, 2050 and
        // 0.00787.
        double V, Q, m, Re, f;
    } cases[] = {
        {1, 1e-05, 1, 0, 0x1.02ef058313801p+2, 0, 0x1.4b3ec34278bfbp-4, 0x1.57bece7f6ac5ap-15,
         0x1.4f0476412e8fap-5, 0x1.003ffff88b4acp+11, 0x1.01f5c6b563fdcp-7},
        {1, 1e-05, 1, 0, 0x1.6d25591a23624p+2, 0, 0x1.93f5201d93c4p-4, 0x1.a3339e365ced1p-15,
         0x1.988eceb1fb911p-5, 0x1.387fffff617d3p+11, 0x1.e933a99dd722cp-8},
        {1, 1e-05, 1, 0, 0x1.032ca3f00702cp+3, 0, 0x1.d49739ca1097ap-4, 0x1.e6461dfbd49b7p-15,
         0x1.d9ed5638efb58p-5, 0x1.6a80000a3b713p+11, 0x1.020bdd8b1d6f8p-7},
        {1, 1e-05, 1, 0, 0x1.74575e843d326p+3, 0, 0x1.0a9ca99febe2fp-3, 0x1.14ac4ec4430e7p-14,
         0x1.0da5eec4475a9p-4, 0x1.9c7fffeac2ae4p+11, 0x1.1e4bb90d5669cp-7},
        {1, 1e-05, 1, 0, 0x1.bd4e6f9eb35f7p+3, 0, 0x1.1ac5300997p-3, 0x1.2570eeb41ed78p-14,
         0x1.1dfd90a48c0fp-4, 0x1.b57fffedeff51p+11, 0x1.3062c87846569p-7},
        {1, 1e-05, 1, 0, 0x1.1ea8b1202a521p+4, 0, 0x1.32332637b0b62p-3, 0x1.3dc13d18c8daap-14,
         0x1.35afd50ba7c11p-4, 0x1.d9c00012d9e02p+11, 0x1.4e359f2fc78c7p-7},
        {1, 1e-05, 1, 1, 0x1.d3cbbacbba3c7p+2, 0, 0x1.4b3ec3493088p-4, 0x1.57bece8663742p-15,
         0x1.4f047647f9edbp-5, 0x1.003ffffdbdb59p+11, 0x1.01f5c6b22f732p-7},
        {1, 1e-05, 1, 1, 0x1.51e245c81e5a8p+3, 0, 0x1.93f5201f3a444p-4, 0x1.a3339e38135efp-15,
         0x1.988eceb3a6e1p-5, 0x1.38800000a8559p+11, 0x1.e933a99e072dfp-8},
        {1, 1e-05, 1, 1, 0x1.d42927fcb833bp+3, 0, 0x1.d49739c0e405p-4, 0x1.e6461df24f682p-15,
         0x1.d9ed562fa864p-5, 0x1.6a80000322985p+11, 0x1.020bdd8802cdfp-7},
        {1, 1e-05, 1, 1, 0x1.417a3f3298045p+4, 0, 0x1.0a9ca9a5417e7p-3, 0x1.14ac4ec9cc329p-14,
         0x1.0da5eec9ac834p-4, 0x1.9c7ffff30389bp+11, 0x1.1e4bb912ed1d2p-7},
        {1, 1e-05, 1, 1, 0x1.76db9fe560f98p+4, 0, 0x1.1ac53009f2584p-3, 0x1.2570eeb47da23p-14,
         0x1.1dfd90a4e8719p-4, 0x1.b57fffee7d49p+11, 0x1.3062c878b2cb8p-7},
        {1, 1e-05, 1, 1, 0x1.d1218f5381f75p+4, 0, 0x1.32332625e159ap-3, 0x1.3dc13d064d6fcp-14,
         0x1.35afd4f9a4787p-4, 0x1.d9bffff74baa9p+11, 0x1.4e359f17b39b5p-7},
        {1, 1e-05, 10, 0, 0x1.43aac6e3d8601p+5, 0, 0x1.4b3ec34278bfbp-4, 0x1.57bece7f6ac5ap-15,
         0x1.4f0476412e8fap-5, 0x1.003ffff88b4acp+11, 0x1.01f5c6b563fdcp-7},
        {1, 1e-05, 10, 0, 0x1.c86eaf60ac3acp+5, 0, 0x1.93f5201d93c4p-4, 0x1.a3339e365ced1p-15,
         0x1.988eceb1fb911p-5, 0x1.387fffff617d3p+11, 0x1.e933a99dd722cp-8},
        {1, 1e-05, 10, 0, 0x1.43f7ccec08c38p+6, 0, 0x1.d49739ca1097bp-4, 0x1.e6461dfbd49b9p-15,
         0x1.d9ed5638efb5ap-5, 0x1.6a80000a3b713p+11, 0x1.020bdd8b1d6f8p-7},
        {1, 1e-05, 10, 0, 0x1.d16d36254c7f1p+6, 0, 0x1.0a9ca99febe3p-3, 0x1.14ac4ec4430e8p-14,
         0x1.0da5eec4475aap-4, 0x1.9c7fffeac2ae5p+11, 0x1.1e4bb90d5669cp-7},
        {1, 1e-05, 10, 0, 0x1.165105c3301bbp+7, 0, 0x1.1ac5300997p-3, 0x1.2570eeb41ed78p-14,
         0x1.1dfd90a48c0fp-4, 0x1.b57fffedeff51p+11, 0x1.3062c87846569p-7},
        {1, 1e-05, 10, 0, 0x1.6652dd6834e68p+7, 0, 0x1.32332637b0b61p-3, 0x1.3dc13d18c8da9p-14,
         0x1.35afd50ba7c1p-4, 0x1.d9c00012d9ep+11, 0x1.4e359f2fc78c5p-7},
        {1, 1e-05, 10, 1, 0x1.5dc65d8ced37ap+5, 0, 0x1.4b3ec340a8bd6p-4, 0x1.57bece7d8940ap-15,
         0x1.4f04763f59448p-5, 0x1.003ffff724562p+11, 0x1.01f5c6b64161p-7},
        {1, 1e-05, 10, 1, 0x1.ef4295af6f651p+5, 0, 0x1.93f5201dd985cp-4, 0x1.a3339e36a550bp-15,
         0x1.988eceb2421e2p-5, 0x1.387fffff9773ep+11, 0x1.e933a99ddf117p-8},
        {1, 1e-05, 10, 1, 0x1.5e175d6d9ee99p+6, 0, 0x1.d49739ad1acf7p-4, 0x1.e6461dddc70d5p-15,
         0x1.d9ed561ba57f8p-5, 0x1.6a7ffff3d42b2p+11, 0x1.020bdd8151026p-7},
        {1, 1e-05, 10, 1, 0x1.f340da216ad9dp+6, 0, 0x1.0a9ca9a15c239p-3, 0x1.14ac4ec5c134ap-14,
         0x1.0da5eec5bbccdp-4, 0x1.9c7fffecfc702p+11, 0x1.1e4bb90ed838p-7},
        {1, 1e-05, 10, 1, 0x1.295792c5f104fp+7, 0, 0x1.1ac53020e7724p-3, 0x1.2570eecc5084dp-14,
         0x1.1dfd90bc20797p-4, 0x1.b5800012024acp+11, 0x1.3062c893f4de1p-7},
        {1, 1e-05, 10, 1, 0x1.7ca1f92e9fdb2p+7, 0, 0x1.3233261b2eb29p-3, 0x1.3dc13cfb336f8p-14,
         0x1.35afd4eed2a13p-4, 0x1.d9bfffe6be71ap+11, 0x1.4e359f093d233p-7},
        {1, 1e-05, 100, 0, 0x1.9495789cce782p+8, 0, 0x1.4b3ec34278bfbp-4, 0x1.57bece7f6ac5ap-15,
         0x1.4f0476412e8fap-5, 0x1.003ffff88b4acp+11, 0x1.01f5c6b563fdcp-7},
        {1, 1e-05, 100, 0, 0x1.1d452d9c6ba4cp+9, 0, 0x1.93f5201d93c4p-4, 0x1.a3339e365ced1p-15,
         0x1.988eceb1fb911p-5, 0x1.387fffff617d3p+11, 0x1.e933a99dd722cp-8},
        {1, 1e-05, 100, 0, 0x1.94f5c0270af45p+9, 0, 0x1.d49739ca1097bp-4, 0x1.e6461dfbd49b9p-15,
         0x1.d9ed5638efb5ap-5, 0x1.6a80000a3b713p+11, 0x1.020bdd8b1d6f8p-7},
        {1, 1e-05, 100, 0, 0x1.22e441d74fcf6p+10, 0, 0x1.0a9ca99febe2fp-3, 0x1.14ac4ec4430e7p-14,
         0x1.0da5eec4475a9p-4, 0x1.9c7fffeac2ae4p+11, 0x1.1e4bb90d5669cp-7},
        {1, 1e-05, 100, 0, 0x1.5be54733fc22bp+10, 0, 0x1.1ac5300997p-3, 0x1.2570eeb41ed78p-14,
         0x1.1dfd90a48c0fp-4, 0x1.b57fffedeff51p+11, 0x1.3062c87846569p-7},
        {1, 1e-05, 100, 0, 0x1.bfe794c242202p+10, 0, 0x1.32332637b0b61p-3, 0x1.3dc13d18c8da9p-14,
         0x1.35afd50ba7c1p-4, 0x1.d9c00012d9ep+11, 0x1.4e359f2fc78c5p-7},
        {1, 1e-05, 100, 1, 0x1.97d8eb71f1131p+8, 0, 0x1.4b3ec3437fc7ap-4, 0x1.57bece807bba9p-15,
         0x1.4f04764238965p-5, 0x1.003ffff956c5ap+11, 0x1.01f5c6b4e67e7p-7},
        {1, 1e-05, 100, 1, 0x1.1fb26c0157d77p+9, 0, 0x1.93f5201d9c158p-4, 0x1.a3339e36658efp-15,
         0x1.988eceb203fadp-5, 0x1.387fffff67ec9p+11, 0x1.e933a99dd814fp-8},
        {1, 1e-05, 100, 1, 0x1.9839b2373db92p+9, 0, 0x1.d49739c8a8f5p-4, 0x1.e6461dfa5f669p-15,
         0x1.d9ed563783fa7p-5, 0x1.6a800009253acp+11, 0x1.020bdd8aa3c11p-7},
        {1, 1e-05, 100, 1, 0x1.25017c1711b5p+10, 0, 0x1.0a9ca9a21d60dp-3, 0x1.14ac4ec689bcbp-14,
         0x1.0da5eec67f3d6p-4, 0x1.9c7fffee276a9p+11, 0x1.1e4bb90fa2ab4p-7},
        {1, 1e-05, 100, 1, 0x1.5e4618d4543fdp+10, 0, 0x1.1ac5300bc0214p-3, 0x1.2570eeb65cd86p-14,
         0x1.1dfd90a6bb7cep-4, 0x1.b57ffff147c17p+11, 0x1.3062c87ad7165p-7},
        {1, 1e-05, 100, 1, 0x1.c2b1783b0f7ebp+10, 0, 0x1.3233261cd942fp-3, 0x1.3dc13cfcee18cp-14,
         0x1.35afd4f0820d2p-4, 0x1.d9bfffe9526bap+11, 0x1.4e359f0b7dd28p-7},
        {1, 0.00025, 1, 0, 0x1.04de23725a862p+2, 0, 0x1.4b3ec3450453bp-4, 0x1.57bece820ef04p-15,
         0x1.4f047643c18f2p-5, 0x1.003ffffa8359bp+11, 0x1.03e3080a4ff8dp-7},
        {1, 0.00025, 1, 0, 0x1.89e8c6cc4eed7p+2, 0, 0x1.93f5202635512p-4, 0x1.a3339e3f51dbep-15,
         0x1.988ecebab647dp-5, 0x1.388000060eca2p+11, 0x1.07de623f8e35cp-7},
        {1, 0.00025, 1, 0, 0x1.26020bfd2b5c4p+3, 0, 0x1.d49739cf880ep-4, 0x1.e6461e0180e19p-15,
         0x1.d9ed563e771bdp-5, 0x1.6a80000e760f9p+11, 0x1.24ba75be524d6p-7},
        {1, 0.00025, 1, 0, 0x1.b57e6b1a3b7a4p+3, 0, 0x1.0a9ca9a1251c2p-3, 0x1.14ac4ec588199p-14,
         0x1.0da5eec58424fp-4, 0x1.9c7fffeca74c2p+11, 0x1.50645bf42cf1ep-7},
        {1, 0.00025, 1, 0, 0x1.08ef753919b24p+4, 0, 0x1.1ac53004231c1p-3, 0x1.2570eeae76466p-14,
         0x1.1dfd909f08459p-4, 0x1.b57fffe5803f1p+11, 0x1.6a3070b4766b3p-7},
        {1, 0.00025, 1, 0, 0x1.59d2d0e7b992dp+4, 0, 0x1.3233263b41e26p-3, 0x1.3dc13d1c7c7ccp-14,
         0x1.35afd50f43539p-4, 0x1.d9c000185ebacp+11, 0x1.933028eabf2bdp-7},
        {1, 0.00025, 1, 1, 0x1.d5bad8bb01429p+2, 0, 0x1.4b3ec3472d6a9p-4, 0x1.57bece844ce65p-15,
         0x1.4f047645f0f27p-5, 0x1.003ffffc2f37ep+11, 0x1.03e30809cbfccp-7},
        {1, 0.00025, 1, 1, 0x1.6043fca134201p+3, 0, 0x1.93f52017f0bb7p-4, 0x1.a3339e30836fep-15,
         0x1.988eceac48199p-5, 0x1.387ffffb0529fp+11, 0x1.07de623b5770ep-7},
        {1, 0.00025, 1, 1, 0x1.f6fe9009dc8d3p+3, 0, 0x1.d49739b27acc5p-4, 0x1.e6461de35af72p-15,
         0x1.d9ed56211527ep-5, 0x1.6a7ffff7fca0ap+11, 0x1.24ba75ad903d2p-7},
        {1, 0.00025, 1, 1, 0x1.620dc57d97284p+4, 0, 0x1.0a9ca9b46d377p-3, 0x1.14ac4ed98a7aep-14,
         0x1.0da5eed90476cp-4, 0x1.9c80000a7c677p+11, 0x1.50645c1192bd8p-7},
        {1, 0.00025, 1, 1, 0x1.a123dd4f20fc1p+4, 0, 0x1.1ac5301d5986fp-3, 0x1.2570eec8a0432p-14,
         0x1.1dfd90b888317p-4, 0x1.b580000c8278dp+11, 0x1.6a3070de6c8e4p-7},
        {1, 0.00025, 1, 1, 0x1.0625d78d889cp+5, 0, 0x1.3233263429fcap-3, 0x1.3dc13d1520104p-14,
         0x1.35afd50816bfdp-4, 0x1.d9c0000d652fdp+11, 0x1.933028ddc6109p-7},
        {1, 0.00025, 10, 0, 0x1.4615ac4ef127ap+5, 0, 0x1.4b3ec3450453bp-4, 0x1.57bece820ef04p-15,
         0x1.4f047643c18f2p-5, 0x1.003ffffa8359bp+11, 0x1.03e3080a4ff8dp-7},
        {1, 0.00025, 10, 0, 0x1.ec62f87f62a8dp+5, 0, 0x1.93f5202635511p-4, 0x1.a3339e3f51dbdp-15,
         0x1.988ecebab647cp-5, 0x1.388000060eca1p+11, 0x1.07de623f8e35cp-7},
        {1, 0.00025, 10, 0, 0x1.6f828efc76337p+6, 0, 0x1.d49739cf880e1p-4, 0x1.e6461e0180e1ap-15,
         0x1.d9ed563e771bep-5, 0x1.6a80000e760fap+11, 0x1.24ba75be524d6p-7},
        {1, 0.00025, 10, 0, 0x1.116f02f0652c6p+7, 0, 0x1.0a9ca9a1251c1p-3, 0x1.14ac4ec588198p-14,
         0x1.0da5eec58424ep-4, 0x1.9c7fffeca74c1p+11, 0x1.50645bf42cf1dp-7},
        {1, 0.00025, 10, 0, 0x1.4b2b5287601edp+7, 0, 0x1.1ac53004231cp-3, 0x1.2570eeae76465p-14,
         0x1.1dfd909f08458p-4, 0x1.b57fffe5803fp+11, 0x1.6a3070b4766b1p-7},
        {1, 0.00025, 10, 0, 0x1.b0478521a7f77p+7, 0, 0x1.3233263b41e26p-3, 0x1.3dc13d1c7c7ccp-14,
         0x1.35afd50f43539p-4, 0x1.d9c000185ebacp+11, 0x1.933028eabf2bdp-7},
        {1, 0.00025, 10, 1, 0x1.603142f805ff4p+5, 0, 0x1.4b3ec3489253p-4, 0x1.57bece85bf46cp-15,
         0x1.4f04764759eb7p-5, 0x1.003ffffd43522p+11, 0x1.03e3080976d16p-7},
        {1, 0.00025, 10, 1, 0x1.099b6f6712e99p+6, 0, 0x1.93f52021c5cadp-4, 0x1.a3339e3ab77bbp-15,
         0x1.988eceb639d31p-5, 0x1.38800002a05a2p+11, 0x1.07de623e3ed6fp-7},
        {1, 0.00025, 10, 1, 0x1.89a21f7e0c598p+6, 0, 0x1.d49739d180fa4p-4, 0x1.e6461e038cdbbp-15,
         0x1.d9ed564075c82p-5, 0x1.6a80000ffcaadp+11, 0x1.24ba75bf758f1p-7},
        {1, 0.00025, 10, 1, 0x1.2258d4ee7459cp+7, 0, 0x1.0a9ca99febd3p-3, 0x1.14ac4ec442fdep-14,
         0x1.0da5eec4474a7p-4, 0x1.9c7fffeac2959p+11, 0x1.50645bf24f4bfp-7},
        {1, 0.00025, 10, 1, 0x1.5e31df8a21081p+7, 0, 0x1.1ac530075da27p-3, 0x1.2570eeb1cffd8p-14,
         0x1.1dfd90a24c359p-4, 0x1.b57fffea7f0a1p+11, 0x1.6a3070b9d602ap-7},
        {1, 0.00025, 10, 1, 0x1.c696a0e812ec2p+7, 0, 0x1.3233263f7eccp-3, 0x1.3dc13d20e2575p-14,
         0x1.35afd5138c982p-4, 0x1.d9c0001eed4c4p+11, 0x1.933028f27f5fep-7},
        {1, 0.00025, 100, 0, 0x1.979b1762ad71ap+8, 0, 0x1.4b3ec3450453bp-4, 0x1.57bece820ef04p-15,
         0x1.4f047643c18f2p-5, 0x1.003ffffa8359bp+11, 0x1.03e3080a4ff8dp-7},
        {1, 0.00025, 100, 0, 0x1.33bddb4f9da98p+9, 0, 0x1.93f5202635511p-4, 0x1.a3339e3f51dbdp-15,
         0x1.988ecebab647cp-5, 0x1.388000060eca1p+11, 0x1.07de623f8e35cp-7},
        {1, 0.00025, 100, 0, 0x1.cb6332bb93c04p+9, 0, 0x1.d49739cf880ep-4, 0x1.e6461e0180e19p-15,
         0x1.d9ed563e771bdp-5, 0x1.6a80000e760f9p+11, 0x1.24ba75be524d6p-7},
        {1, 0.00025, 100, 0, 0x1.55cac3ac7e777p+10, 0, 0x1.0a9ca9a1251c1p-3, 0x1.14ac4ec588198p-14,
         0x1.0da5eec58424ep-4, 0x1.9c7fffeca74c1p+11, 0x1.50645bf42cf1dp-7},
        {1, 0.00025, 100, 0, 0x1.9df6272938269p+10, 0, 0x1.1ac53004231c1p-3, 0x1.2570eeae76466p-14,
         0x1.1dfd909f08459p-4, 0x1.b57fffe5803f1p+11, 0x1.6a3070b4766b3p-7},
        {1, 0.00025, 100, 0, 0x1.0e2cb33508fabp+11, 0, 0x1.3233263b41e26p-3, 0x1.3dc13d1c7c7ccp-14,
         0x1.35afd50f43539p-4, 0x1.d9c000185ebacp+11, 0x1.933028eabf2bdp-7},
        {1, 0.00025, 100, 1, 0x1.9ade8a37d00c9p+8, 0, 0x1.4b3ec34582802p-4, 0x1.57bece8291dfap-15,
         0x1.4f047644412b7p-5, 0x1.003ffffae4f53p+11, 0x1.03e3080a31dcfp-7},
        {1, 0.00025, 100, 1, 0x1.362b19b489dc3p+9, 0, 0x1.93f520258f396p-4, 0x1.a3339e3ea57f9p-15,
         0x1.988eceba0e4bdp-5, 0x1.388000058e4dp+11, 0x1.07de623f5d27ep-7},
        {1, 0.00025, 100, 1, 0x1.cea724cbc684fp+9, 0, 0x1.d49739ccb747cp-4, 0x1.e6461dfe94e83p-15,
         0x1.d9ed563b9e205p-5, 0x1.6a80000c4878fp+11, 0x1.24ba75bcb288ep-7},
        {1, 0.00025, 100, 1, 0x1.57e7fdec405d3p+10, 0, 0x1.0a9ca9be5374dp-3, 0x1.14ac4ee3d05aap-14,
         0x1.0da5eee307905p-4, 0x1.9c800019cd5c5p+11, 0x1.50645c20aa8c7p-7},
        {1, 0.00025, 100, 1, 0x1.a056f8c99043bp+10, 0, 0x1.1ac530078912p-3, 0x1.2570eeb1fd10bp-14,
         0x1.1dfd90a27823cp-4, 0x1.b57fffeac23e3p+11, 0x1.6a3070ba1e4d1p-7},
        {1, 0.00025, 100, 1, 0x1.0f91a4f16faap+11, 0, 0x1.32332617acf6ep-3, 0x1.3dc13cf78fd32p-14,
         0x1.35afd4eb46ac4p-4, 0x1.d9bfffe1517a6p+11, 0x1.933028a9abcf1p-7},
        {0, 1e-05, 1, 0, 0x1.96247152c72fcp+2, 0, 0x1.4b3ec34e15638p-4, 0x1.57bece8b77971p-15,
         0x1.4f04764ced0dcp-5, 0x1.0040000186ea4p+11, 0x1.949d7f1e490c7p-7},
        {0, 1e-05, 1, 0, 0x1.1bc5d68d6d1acp+3, 0, 0x1.93f52028148bap-4, 0x1.a3339e41432c1p-15,
         0x1.988ecebc9af77p-5, 0x1.388000078184dp+11, 0x1.7c2ec8b3dbd78p-7},
        {0, 1e-05, 1, 0, 0x1.6ce473b3aaf14p+3, 0, 0x1.d49739c4cd9acp-4, 0x1.e6461df65ec9dp-15,
         0x1.d9ed56339d61bp-5, 0x1.6a800006296aep+11, 0x1.6b4de279b3507p-7},
        {0, 1e-05, 1, 0, 0x1.c68a7436acb0bp+3, 0, 0x1.0a9ca9b0f5a8fp-3, 0x1.14ac4ed5f16ep-14,
         0x1.0da5eed582ccbp-4, 0x1.9c8000051f2eep+11, 0x1.5d7fe58b060b9p-7},
        {0, 1e-05, 1, 0, 0x1.f67cb0f17f38fp+3, 0, 0x1.1ac530184ad31p-3, 0x1.2570eec360b39p-14,
         0x1.1dfd90b36abfp-4, 0x1.b5800004af516p+11, 0x1.5778a75cad5cdp-7},
        {0, 1e-05, 1, 0, 0x1.1fd16f240dbcap+4, 0, 0x1.3233262e2c90ap-3, 0x1.3dc13d0ee8c66p-14,
         0x1.35afd50207dd5p-4, 0x1.d9c0000420b02p+11, 0x1.4f8f963fd9adep-7},
        {0, 1e-05, 1, 1, 0x1.3380934db6f61p+3, 0, 0x1.4b3ec34d3e6b5p-4, 0x1.57bece8a98822p-15,
         0x1.4f04764c13a2dp-5, 0x1.00400000e09d9p+11, 0x1.949d7f1e9cab4p-7},
        {0, 1e-05, 1, 1, 0x1.b7156fc879c42p+3, 0, 0x1.93f52025d13d2p-4, 0x1.a3339e3eea011p-15,
         0x1.988eceba51101p-5, 0x1.38800005c15e9p+11, 0x1.7c2ec8b4847a7p-7},
        {0, 1e-05, 1, 1, 0x1.1ef07be02e111p+4, 0, 0x1.d49739c26336bp-4, 0x1.e6461df3dd0fbp-15,
         0x1.d9ed56312bf2dp-5, 0x1.6a8000044b085p+11, 0x1.6b4de27a446b3p-7},
        {0, 1e-05, 1, 1, 0x1.6a93ca0bcfc37p+4, 0, 0x1.0a9ca9afc508fp-3, 0x1.14ac4ed4b54f2p-14,
         0x1.0da5eed44eb4ap-4, 0x1.9c80000347deap+11, 0x1.5d7fe58b7ca2bp-7},
        {0, 1e-05, 1, 1, 0x1.9372c08ec6e66p+4, 0, 0x1.1ac5301721757p-3, 0x1.2570eec22c1d3p-14,
         0x1.1dfd90b23dfe7p-4, 0x1.b5800002e33c6p+11, 0x1.5778a75d17b4dp-7},
        {0, 1e-05, 1, 1, 0x1.d24a4d576561ep+4, 0, 0x1.3233262d112c7p-3, 0x1.3dc13d0dc2b07p-14,
         0x1.35afd500e93efp-4, 0x1.d9c000026a3a2p+11, 0x1.4f8f9640340d2p-7},
        {0, 1e-05, 10, 0, 0x1.fbad8da778fb9p+5, 0, 0x1.4b3ec34e15637p-4, 0x1.57bece8b7797p-15,
         0x1.4f04764ced0dbp-5, 0x1.0040000186ea3p+11, 0x1.949d7f1e490c7p-7},
        {0, 1e-05, 10, 0, 0x1.62b74c30c8617p+6, 0, 0x1.93f52028148bap-4, 0x1.a3339e41432c1p-15,
         0x1.988ecebc9af77p-5, 0x1.388000078184dp+11, 0x1.7c2ec8b3dbd78p-7},
        {0, 1e-05, 10, 0, 0x1.c81d90a095ad8p+6, 0, 0x1.d49739c4cd9acp-4, 0x1.e6461df65ec9dp-15,
         0x1.d9ed56339d61bp-5, 0x1.6a800006296aep+11, 0x1.6b4de279b3507p-7},
        {0, 1e-05, 10, 0, 0x1.1c1688a22bee7p+7, 0, 0x1.0a9ca9b0f5a8fp-3, 0x1.14ac4ed5f16ep-14,
         0x1.0da5eed582ccbp-4, 0x1.9c8000051f2eep+11, 0x1.5d7fe58b060b9p-7},
        {0, 1e-05, 10, 0, 0x1.3a0dee96ef83bp+7, 0, 0x1.1ac530184ad33p-3, 0x1.2570eec360b3bp-14,
         0x1.1dfd90b36abf2p-4, 0x1.b5800004af519p+11, 0x1.5778a75cad5cdp-7},
        {0, 1e-05, 10, 0, 0x1.67c5caed112bcp+7, 0, 0x1.3233262e2c90ap-3, 0x1.3dc13d0ee8c66p-14,
         0x1.35afd50207dd5p-4, 0x1.d9c0000420b02p+11, 0x1.4f8f963fd9adep-7},
        {0, 1e-05, 10, 1, 0x1.0ae4922846e99p+6, 0, 0x1.4b3ec35328ea5p-4, 0x1.57bece90bc282p-15,
         0x1.4f0476520f612p-5, 0x1.0040000574395p+11, 0x1.949d7f1c4f8c2p-7},
        {0, 1e-05, 10, 1, 0x1.76213f5829f6ap+6, 0, 0x1.93f52023b741ep-4, 0x1.a3339e3cbbb89p-15,
         0x1.988eceb830f46p-5, 0x1.3880000421306p+11, 0x1.7c2ec8b52115dp-7},
        {0, 1e-05, 10, 1, 0x1.e23d21222bd39p+6, 0, 0x1.d49739c11c4a2p-4, 0x1.e6461df289ccdp-15,
         0x1.d9ed562fe14d2p-5, 0x1.6a8000034e201p+11, 0x1.6b4de27a9121bp-7},
        {0, 1e-05, 10, 1, 0x1.2d005aa03b1bdp+7, 0, 0x1.0a9ca9af62a93p-3, 0x1.14ac4ed44f39p-14,
         0x1.0da5eed3eb361p-4, 0x1.9c800002afaa9p+11, 0x1.5d7fe58ba2eedp-7},
        {0, 1e-05, 10, 1, 0x1.4d147b99b06cdp+7, 0, 0x1.1ac53016d6033p-3, 0x1.2570eec1ddd21p-14,
         0x1.1dfd90b1f1b04p-4, 0x1.b58000026e819p+11, 0x1.5778a75d32bp-7},
        {0, 1e-05, 10, 1, 0x1.7e14e6b37c207p+7, 0, 0x1.3233262cdf1b7p-3, 0x1.3dc13d0d8ebbcp-14,
         0x1.35afd500b69cp-4, 0x1.d9c000021cc3dp+11, 0x1.4f8f964044047p-7},
        {0, 1e-05, 100, 0, 0x1.3d4c7888ab9d4p+9, 0, 0x1.4b3ec34e15638p-4, 0x1.57bece8b77971p-15,
         0x1.4f04764ced0dcp-5, 0x1.0040000186ea4p+11, 0x1.949d7f1e490c7p-7},
        {0, 1e-05, 100, 0, 0x1.bb651f3cfa79cp+9, 0, 0x1.93f52028148bap-4, 0x1.a3339e41432c1p-15,
         0x1.988ecebc9af77p-5, 0x1.388000078184dp+11, 0x1.7c2ec8b3dbd78p-7},
        {0, 1e-05, 100, 0, 0x1.1d127a645d8c7p+10, 0, 0x1.d49739c4cd9acp-4, 0x1.e6461df65ec9dp-15,
         0x1.d9ed56339d61bp-5, 0x1.6a800006296aep+11, 0x1.6b4de279b3507p-7},
        {0, 1e-05, 100, 0, 0x1.631c2acab6e9fp+10, 0, 0x1.0a9ca9b0f5a8ep-3, 0x1.14ac4ed5f16dfp-14,
         0x1.0da5eed582ccap-4, 0x1.9c8000051f2edp+11, 0x1.5d7fe58b060b9p-7},
        {0, 1e-05, 100, 0, 0x1.88916a3cab649p+10, 0, 0x1.1ac530184ad33p-3, 0x1.2570eec360b3bp-14,
         0x1.1dfd90b36abf2p-4, 0x1.b5800004af519p+11, 0x1.5778a75cad5cdp-7},
        {0, 1e-05, 100, 0, 0x1.c1b73da85576dp+10, 0, 0x1.3233262e2c90ap-3, 0x1.3dc13d0ee8c66p-14,
         0x1.35afd50207dd5p-4, 0x1.d9c0000420b02p+11, 0x1.4f8f963fd9adep-7},
        {0, 1e-05, 100, 1, 0x1.3eee31f33ceacp+9, 0, 0x1.4b3ec34df693bp-4, 0x1.57bece8b579d9p-15,
         0x1.4f04764ccde41p-5, 0x1.004000016f144p+11, 0x1.949d7f1e5508bp-7},
        {0, 1e-05, 100, 1, 0x1.bdd25da1e6ac8p+9, 0, 0x1.93f5202780f89p-4, 0x1.a3339e40aa075p-15,
         0x1.988ecebc05b62p-5, 0x1.388000070f5b2p+11, 0x1.7c2ec8b406ccep-7},
        {0, 1e-05, 100, 1, 0x1.1eb4736c76eedp+10, 0, 0x1.d49739c44f5a9p-4, 0x1.e6461df5dbc5fp-15,
         0x1.d9ed56331db17p-5, 0x1.6a800005c7c01p+11, 0x1.6b4de279d0f05p-7},
        {0, 1e-05, 100, 1, 0x1.6539650a78cfbp+10, 0, 0x1.0a9ca9b0bf4fp-3, 0x1.14ac4ed5b907p-14,
         0x1.0da5eed54bd45p-4, 0x1.9c800004cb176p+11, 0x1.5d7fe58b1b345p-7},
        {0, 1e-05, 100, 1, 0x1.8af23bdd0381bp+10, 0, 0x1.1ac5301818516p-3, 0x1.2570eec32c49fp-14,
         0x1.1dfd90b337aa1p-4, 0x1.b5800004612cbp+11, 0x1.5778a75cbf6ccp-7},
        {0, 1e-05, 100, 1, 0x1.c481212122d55p+10, 0, 0x1.3233262dff1cdp-3, 0x1.3dc13d0eb99b7p-14,
         0x1.35afd501d9e5p-4, 0x1.d9c00003da5d5p+11, 0x1.4f8f963fe82c8p-7},
        {0, 0.00025, 1, 0, 0x1.cf215d763f843p+2, 0, 0x1.4b3ec34d04e78p-4, 0x1.57bece8a5cd2bp-15,
         0x1.4f04764bd9775p-5, 0x1.00400000b41f4p+11, 0x1.cd6390324ae57p-7},
        {0, 0.00025, 1, 0, 0x1.48f36d5424be4p+3, 0, 0x1.93f52022ab998p-4, 0x1.a3339e3ba5f67p-15,
         0x1.988eceb7223fbp-5, 0x1.3880000352215p+11, 0x1.b8b5b4b04e8f2p-7},
        {0, 0.00025, 1, 0, 0x1.acb08465ed70dp+3, 0, 0x1.d49739bf8a318p-4, 0x1.e6461df0e887bp-15,
         0x1.d9ed562e4aa04p-5, 0x1.6a8000021710bp+11, 0x1.aad2ddcdc002bp-7},
        {0, 0.00025, 1, 0, 0x1.0e5a0e11d698fp+4, 0, 0x1.0a9ca9ae87015p-3, 0x1.14ac4ed36b472p-14,
         0x1.0da5eed30d0ddp-4, 0x1.9c8000015bd1p+11, 0x1.9fc02e5bc151fp-7},
        {0, 0.00025, 1, 0, 0x1.2ca496faa6676p+4, 0, 0x1.1ac53015face9p-3, 0x1.2570eec0fa57dp-14,
         0x1.1dfd90b113fc9p-4, 0x1.b58000011b5a5p+11, 0x1.9b01256798ce5p-7},
        {0, 0.00025, 1, 0, 0x1.5b4323d43e2adp+4, 0, 0x1.3233262c0b22p-3, 0x1.3dc13d0cb2c28p-14,
         0x1.35afd4ffe0389p-4, 0x1.d9c00000d4ccbp+11, 0x1.94dd948c589a5p-7},
        {0, 0.00025, 1, 1, 0x1.4fff095f73205p+3, 0, 0x1.4b3ec34e2812fp-4, 0x1.57bece8b8afbp-15,
         0x1.4f04764cfff3ap-5, 0x1.00400001955ebp+11, 0x1.cd639031e9a05p-7},
        {0, 0.00025, 1, 1, 0x1.e443068f3167bp+3, 0, 0x1.93f5201f7b7cdp-4, 0x1.a3339e38570d9p-15,
         0x1.988eceb3e8d7bp-5, 0x1.38800000dac9fp+11, 0x1.b8b5b4b114788p-7},
        {0, 0.00025, 1, 1, 0x1.3ed684394f50ep+4, 0, 0x1.d49739bd83b2bp-4, 0x1.e6461deece77ep-15,
         0x1.d9ed562c3e39dp-5, 0x1.6a80000085f59p+11, 0x1.aad2ddce22c86p-7},
        {0, 0.00025, 1, 1, 0x1.95a89e025003fp+4, 0, 0x1.0a9ca9addd7acp-3, 0x1.14ac4ed2bb5adp-14,
         0x1.0da5eed26199p-4, 0x1.9c80000055871p+11, 0x1.9fc02e5bf596fp-7},
        {0, 0.00025, 1, 1, 0x1.c4d8ff10adb14p+4, 0, 0x1.1ac53017ffe1ap-3, 0x1.2570eec312ee2p-14,
         0x1.1dfd90b31ef31p-4, 0x1.b58000043b5ddp+11, 0x1.9b0125670818dp-7},
        {0, 0.00025, 1, 1, 0x1.06de0103cae8p+5, 0, 0x1.3233262da280ep-3, 0x1.3dc13d0e5980ep-14,
         0x1.35afd5017c3b2p-4, 0x1.d9c000034b149p+11, 0x1.94dd948bf4a69p-7},
        {0, 0.00025, 10, 0, 0x1.2174da69e7b2ap+6, 0, 0x1.4b3ec34d04e79p-4, 0x1.57bece8a5cd2cp-15,
         0x1.4f04764bd9776p-5, 0x1.00400000b41f5p+11, 0x1.cd6390324ae54p-7},
        {0, 0.00025, 10, 0, 0x1.9b3048a92dedep+6, 0, 0x1.93f52022ab99ap-4, 0x1.a3339e3ba5f69p-15,
         0x1.988eceb7223fdp-5, 0x1.3880000352216p+11, 0x1.b8b5b4b04e8f2p-7},
        {0, 0.00025, 10, 0, 0x1.0bee52bfb4668p+7, 0, 0x1.d49739bf8a318p-4, 0x1.e6461df0e887bp-15,
         0x1.d9ed562e4aa04p-5, 0x1.6a8000021710bp+11, 0x1.aad2ddcdc002bp-7},
        {0, 0.00025, 10, 0, 0x1.51f091964c3f3p+7, 0, 0x1.0a9ca9ae87016p-3, 0x1.14ac4ed36b473p-14,
         0x1.0da5eed30d0dep-4, 0x1.9c8000015bd12p+11, 0x1.9fc02e5bc151fp-7},
        {0, 0.00025, 10, 0, 0x1.77cdbcb950015p+7, 0, 0x1.1ac53015faceap-3, 0x1.2570eec0fa57ep-14,
         0x1.1dfd90b113fcap-4, 0x1.b58000011b5a7p+11, 0x1.9b01256798ce5p-7},
        {0, 0.00025, 10, 0, 0x1.b213ecc94db58p+7, 0, 0x1.3233262c0b22p-3, 0x1.3dc13d0cb2c28p-14,
         0x1.35afd4ffe0389p-4, 0x1.d9c00000d4ccbp+11, 0x1.94dd948c589a5p-7},
        {0, 0.00025, 10, 1, 0x1.2e82a5be721e6p+6, 0, 0x1.4b3ec350edd86p-4, 0x1.57bece8e6b895p-15,
         0x1.4f04764fcdce5p-5, 0x1.00400003ba724p+11, 0x1.cd639030fc848p-7},
        {0, 0.00025, 10, 1, 0x1.ae9a3bd08f832p+6, 0, 0x1.93f520210da55p-4, 0x1.a3339e39f8633p-15,
         0x1.988eceb57f94bp-5, 0x1.3880000211e5ap+11, 0x1.b8b5b4b0b2f1fp-7},
        {0, 0.00025, 10, 1, 0x1.18fe1b007f798p+7, 0, 0x1.d49739be7faefp-4, 0x1.e6461defd3f68p-15,
         0x1.d9ed562d3d14cp-5, 0x1.6a80000148e4ep+11, 0x1.aad2ddcdf2c7ap-7},
        {0, 0.00025, 10, 1, 0x1.62da63945b6c9p+7, 0, 0x1.0a9ca9ae2ec44p-3, 0x1.14ac4ed30fb5ap-14,
         0x1.0da5eed2b3cf8p-4, 0x1.9c800000d34b6p+11, 0x1.9fc02e5bdc86dp-7},
        {0, 0.00025, 10, 1, 0x1.8ad449bc10ea9p+7, 0, 0x1.1ac53019fb78bp-3, 0x1.2570eec521acep-14,
         0x1.1dfd90b52052p-4, 0x1.b58000074cb4cp+11, 0x1.9b0125667a0aap-7},
        {0, 0.00025, 10, 1, 0x1.c863088fb8aa2p+7, 0, 0x1.3233262f28f16p-3, 0x1.3dc13d0feead4p-14,
         0x1.35afd503071dep-4, 0x1.d9c00005a72a5p+11, 0x1.94dd948b94da7p-7},
        {0, 0.00025, 100, 0, 0x1.69d21104619f4p+9, 0, 0x1.4b3ec34d04e78p-4, 0x1.57bece8a5cd2bp-15,
         0x1.4f04764bd9775p-5, 0x1.00400000b41f4p+11, 0x1.cd6390324ae57p-7},
        {0, 0.00025, 100, 0, 0x1.00fe2d69bcb4bp+10, 0, 0x1.93f52022ab999p-4, 0x1.a3339e3ba5f68p-15,
         0x1.988eceb7223fcp-5, 0x1.3880000352216p+11, 0x1.b8b5b4b04e8f2p-7},
        {0, 0.00025, 100, 0, 0x1.4ee9e76fa1802p+10, 0, 0x1.d49739bf8a317p-4, 0x1.e6461df0e887ap-15,
         0x1.d9ed562e4aa03p-5, 0x1.6a8000021710bp+11, 0x1.aad2ddcdc002bp-7},
        {0, 0.00025, 100, 0, 0x1.a66cb5fbdf4efp+10, 0, 0x1.0a9ca9ae87015p-3, 0x1.14ac4ed36b472p-14,
         0x1.0da5eed30d0ddp-4, 0x1.9c8000015bd1p+11, 0x1.9fc02e5bc151fp-7},
        {0, 0.00025, 100, 0, 0x1.d5c12be7a401ap+10, 0, 0x1.1ac53015faceap-3, 0x1.2570eec0fa57ep-14,
         0x1.1dfd90b113fcap-4, 0x1.b58000011b5a7p+11, 0x1.9b01256798ce5p-7},
        {0, 0.00025, 100, 0, 0x1.0f4c73fdd0917p+11, 0, 0x1.3233262c0b22p-3, 0x1.3dc13d0cb2c28p-14,
         0x1.35afd4ffe0389p-4, 0x1.d9c00000d4ccbp+11, 0x1.94dd948c589a5p-7},
        {0, 0.00025, 100, 1, 0x1.6b73ca6ef2eccp+9, 0, 0x1.4b3ec35359dd9p-4, 0x1.57bece90eef44p-15,
         0x1.4f04765240e31p-5, 0x1.004000059a177p+11, 0x1.cd6390302d63ep-7},
        {0, 0.00025, 100, 1, 0x1.0234cc9c32cep+10, 0, 0x1.93f5202277c6ep-4, 0x1.a3339e3b702f3p-15,
         0x1.988eceb6edd6p-5, 0x1.388000032a0a5p+11, 0x1.b8b5b4b05b207p-7},
        {0, 0.00025, 100, 1, 0x1.508be077bae28p+10, 0, 0x1.d49739bf689e5p-4, 0x1.e6461df0c5b02p-15,
         0x1.d9ed562e28ab2p-5, 0x1.6a800001fd178p+11, 0x1.aad2ddcdc6681p-7},
        {0, 0.00025, 100, 1, 0x1.a889f03ba134ap+10, 0, 0x1.0a9ca9ae7bd48p-3, 0x1.14ac4ed35fae5p-14,
         0x1.0da5eed301c06p-4, 0x1.9c8000014a86dp+11, 0x1.9fc02e5bc4c4p-7},
        {0, 0.00025, 100, 1, 0x1.d821fd87fc1ecp+10, 0, 0x1.1ac53015f19bbp-3, 0x1.2570eec0f0cc1p-14,
         0x1.1dfd90b10aaeep-4, 0x1.b58000010d1eep+11, 0x1.9b0125679b615p-7},
        {0, 0.00025, 100, 1, 0x1.10b165ba3740cp+11, 0, 0x1.3233262c04212p-3, 0x1.3dc13d0cab7ep-14,
         0x1.35afd4ffd9235p-4, 0x1.d9c00000c9f6dp+11, 0x1.94dd948c5a522p-7},
    };
    // One document serves all the rows, so each pass has to set whatever the row depends on. The
    // checks are EXPECT, not ASSERT, so one run reports all the rows that moved; a pattern, such
    // as one averaging setting or one length failing, narrows down the cause.
    for (const auto& c : cases) {
        // Repeated per row because the averaging switch changes halfway through the table; density
        // and viscosity are merely written again with the same values.
        SetFluid(*doc, c.average);
        // The two roughnesses are 1e-05 m and 0.00025 m, relative roughnesses of about 0.0004 and
        // 0.0098 in this bore. The rougher pipe needs more pressure for the same flow: about 4.08
        // Pa against 4.05 Pa in the first rows with averaging, and 7.24 Pa against 6.35 Pa without
        // it.
        doc->m_dRoughness = c.e;
        // With K = 0 the drop is proportional to length, so the given pressures for 1, 10 and 100
        // m are 4.05, 40.5 and 405 Pa for the same flow. Their answers agree to about the last
        // bit, which shows that the length enters as a plain factor.
        doc->m_dLength = c.L;
        doc->m_dKFactor = c.K;
        // The mode makes the pressure drop the given quantity and the three flow fields results.
        // It has to be set before Calculate, which gets no argument to tell it which field is the
        // input.
        doc->m_nInputMode = CPipeDoc::InputPressureDrop;
        // These pressures belong to round Reynolds numbers, but the value stored is a rounded
        // double and the search stops at a finite closeness, so the answer lands near the round
        // number, not on it.
        doc->m_dPressureDrop = c.dP;
        // Clears what the row before left in the flow fields, so each solve starts from the same
        // zeros and a result that was not written shows up as 0. Reynolds number and friction
        // factor are not cleared and still hold the previous row's values when Calculate is
        // entered.
        doc->m_dVolumeFlow = doc->m_dMassFlow = doc->m_dVelocity = 0;
        // std::to_string prints six decimals, so the roughness 1e-05 appears as 0.000010 and the
        // first row's label ends in Re 2049.999996. The averaging flag, roughness, length, K and
        // Re together pick out one row of the table.
        const std::string what = "avg " + std::to_string(c.average) + " e " + std::to_string(c.e) +
                                 " L " + std::to_string(c.L) + " K " + std::to_string(c.K) +
                                 " Re " + std::to_string(c.Re);
        // Calculate has to run before the field checks, since it leaves its results in the
        // document and returns nothing but the status.
        EXPECT_EQ(doc->Calculate(), c.status) << what;
        // EXPECT_EQ compares doubles with ==. EXPECT_DOUBLE_EQ would accept a distance of four
        // units in the last place and so let through the small shifts this test is there to catch.
        EXPECT_EQ(doc->m_dVelocity, c.V) << what;
        // Velocity times the bore area of about 5.067e-4 m2: 0.08087 m/s gives 4.098e-5 m3/s. If
        // this fails while the velocity holds, the change lies in the area or in the order of that
        // product.
        EXPECT_EQ(doc->m_dVolumeFlow, c.Q) << what;
        // Volume flow times 998, so 4.098e-5 m3/s becomes about 0.0409 kg/s.
        EXPECT_EQ(doc->m_dMassFlow, c.m) << what;
        // The recorded number includes what the search left over. The first row stands about
        // 0.0000036 below 2050, so a different start, stopping test or number of passes can show
        // here even if both answers are equally close.
        EXPECT_EQ(doc->m_dReynolds, c.Re) << what;
        // With averaging and e = 1e-05 the factor does not move one way through the band: about
        // 0.00787 at Re 2050, 0.00746 at 2500, 0.00787 at 2900 and 0.0102 at 3790. The required
        // pressure still rises from row to row, from 4.05 Pa to 17.9 Pa at L = 1.
        EXPECT_EQ(doc->m_dFriction, c.f) << what;
        // The pressure drop is the input here and must come back untouched. A solver that stored
        // the drop recomputed from its final velocity would differ in the low bits and fail.
        EXPECT_EQ(doc->m_dPressureDrop, c.dP) << what;
    }
}

// Runs the forward direction, where the flow is given and the pressure drop follows. The rows sit
// at Reynolds numbers of about 1999, 2000, 2600, 3799, 3800 and 4200, so both edges of the band
// are met from each side as well as its middle. This guards the comparisons at the edges, which
// the rows of the pressure-drop test stay clear of.
TEST_F(TransitionResults, FlowModesAroundTheBandKeepEveryBit) {
    // Four groups of six: averaging on with mode 301, on with 303, then both again with averaging
    // off. Within a mode the inputs repeat exactly between the two settings, so differences
    // between such groups come from the averaging alone.
    const struct {
        // At 1999 both settings give 16 / Re, about 0.0080040. Just at 2000 the averaged factor is
        // still 0.0080, while the other jumps to about 0.01416, which lifts the drop from about
        // 394.4 Pa to 696.0 Pa. At 3800 the settings agree to within a few last-place units, and
        // at 4200 exactly.
        int average, mode;
        // The same flow expressed two ways: 3.996e-5 m3/s and 0.07886 m/s both mean Re 1999. The
        // modes reach Re by different roundings, so near 3800 one gives a value a single step
        // below the edge and the other gives 3800 itself. Their expected values therefore can't be
        // merged into one row.
        double given; // Q for 301, V for 303; e = 2.5e-4 m, L = 100 m, K = 1
        int status;
        // Re comes first because it decides the branch. A given flow meant for 2000 yields the
        // next double above 2000, and which side of the edge it falls on picks between f of 0.0080
        // and 0.01416 when averaging is off.
        double Re, f, dP;
    } cases[] = {
        {1, 301, 0x1.4f31917404813p-15, 0, 0x1.f3cp+10, 0x1.06466f6a6bd48p-7, 0x1.8a3df8c7f7bf1p+8},
        {1, 301, 0x1.4f5c7e928e0c4p-15, 0, 0x1.f400000000001p+10, 0x1.0624dd2f1a9fcp-7,
         0x1.8a70db8d75e85p+8},
        {1, 301, 0x1.b3f83e24ebdcbp-15, 0, 0x1.45p+11, 0x1.0d52733ea0183p-7, 0x1.565b70f52b168p+9},
        {1, 301, 0x1.3e8268158ef94p-14, 0, 0x1.dadfffffffffep+11, 0x1.948504ee6009fp-7,
         0x1.11c1b68d5a566p+11},
        {1, 301, 0x1.3e97dea4d3becp-14, 0, 0x1.dafffffffffffp+11, 0x1.94aaf1c22d7ap-7,
         0x1.12002916e76afp+11},
        {1, 301, 0x1.60211e8048599p-14, 0, 0x1.067ffffffffffp+12, 0x1.8d6781b48bed2p-7,
         0x1.48be681908644p+11},
        {1, 303, 0x1.4301229744144p-4, 0, 0x1.f3c0000000001p+10, 0x1.06466f6a6bd47p-7,
         0x1.8a3df8c7f7bf2p+8},
        {1, 303, 0x1.432a80184d557p-4, 0, 0x1.f400000000001p+10, 0x1.0624dd2f1a9fcp-7,
         0x1.8a70db8d75e85p+8},
        {1, 303, 0x1.a41da685fe224p-4, 0, 0x1.45p+11, 0x1.0d52733ea0184p-7, 0x1.565b70f52b16bp+9},
        {1, 303, 0x1.32ed4af02b3d5p-3, 0, 0x1.daep+11, 0x1.948504ee6009fp-7, 0x1.11c1b68d5a567p+11},
        {1, 303, 0x1.3301f9b0afddfp-3, 0, 0x1.dbp+11, 0x1.94aaf1c22d7a2p-7, 0x1.12002916e76b3p+11},
        {1, 303, 0x1.5353067feaccep-3, 0, 0x1.068p+12, 0x1.8d6781b48bed2p-7, 0x1.48be681908645p+11},
        {0, 301, 0x1.4f31917404813p-15, 0, 0x1.f3cp+10, 0x1.06466f6a6bd48p-7, 0x1.8a3df8c7f7bf1p+8},
        {0, 301, 0x1.4f5c7e928e0c4p-15, 0, 0x1.f400000000001p+10, 0x1.d0245597139cp-7,
         0x1.5bfe7803169d7p+9},
        {0, 301, 0x1.b3f83e24ebdcbp-15, 0, 0x1.45p+11, 0x1.b4ea03ff2cf4ep-7, 0x1.14e1c31e3ae1fp+10},
        {0, 301, 0x1.3e8268158ef94p-14, 0, 0x1.dadfffffffffep+11, 0x1.94afff7e32d63p-7,
         0x1.11dea660de9e6p+11},
        {0, 301, 0x1.3e97dea4d3becp-14, 0, 0x1.dafffffffffffp+11, 0x1.94aaf1c22d7a3p-7,
         0x1.12002916e76b2p+11},
        {0, 301, 0x1.60211e8048599p-14, 0, 0x1.067ffffffffffp+12, 0x1.8d6781b48bed2p-7,
         0x1.48be681908644p+11},
        {0, 303, 0x1.4301229744144p-4, 0, 0x1.f3c0000000001p+10, 0x1.06466f6a6bd47p-7,
         0x1.8a3df8c7f7bf2p+8},
        {0, 303, 0x1.432a80184d557p-4, 0, 0x1.f400000000001p+10, 0x1.d0245597139cp-7,
         0x1.5bfe7803169d7p+9},
        {0, 303, 0x1.a41da685fe224p-4, 0, 0x1.45p+11, 0x1.b4ea03ff2cf4ep-7, 0x1.14e1c31e3ae2p+10},
        {0, 303, 0x1.32ed4af02b3d5p-3, 0, 0x1.daep+11, 0x1.94afff7e32d63p-7, 0x1.11dea660de9e8p+11},
        {0, 303, 0x1.3301f9b0afddfp-3, 0, 0x1.dbp+11, 0x1.94aaf1c22d7a3p-7, 0x1.12002916e76b3p+11},
        {0, 303, 0x1.5353067feaccep-3, 0, 0x1.068p+12, 0x1.8d6781b48bed2p-7, 0x1.48be681908645p+11},
    };
    // The rows run in order on one document, so from the second row on each solve begins with
    // fields left by the one before. The expected bits therefore also require that a result does
    // not depend on the flow calculated previously.
    for (const auto& c : cases) {
        SetFluid(*doc, c.average);
        // Geometry and fittings are fixed for all rows, leaving averaging, mode and flow as the
        // variables. At 100 m the pipe loss dominates: at Re 2000 with averaging it is about 126
        // velocity pressures against one for K.
        doc->m_dRoughness = 2.5e-4;
        doc->m_dLength = 100;
        doc->m_dKFactor = 1;
        // The table keeps the mode as an int, so the assignment to the 16-bit field is made
        // explicit; 301 and 303 fit with room to spare.
        doc->m_nInputMode = static_cast<std::int16_t>(c.mode);
        // Just the field that the mode names is written, and the other keeps its old value. The
        // first 303 row follows a 301 row at Re 4200, so a calculation that read the volume flow
        // there would report about 4200 where 1999 is expected.
        if (c.mode == CPipeDoc::InputVolumeFlow)
            doc->m_dVolumeFlow = c.given;
        else
            doc->m_dVelocity = c.given;
        // The mode is part of the label because both modes print the same Re text. Six decimals
        // also hide the smallest offsets: the value one step above 2000 appears as 2000.000000, so
        // the exact bits have to be taken from the table.
        const std::string what = "avg " + std::to_string(c.average) + " mode " +
                                 std::to_string(c.mode) + " Re " + std::to_string(c.Re);
        // The status stays 0 on both sides of the edges too: entering or leaving the band is not
        // reported as a warning.
        EXPECT_EQ(doc->Calculate(), c.status) << what;
        // Follows from the input without any search, so a mismatch here means that the conversion
        // from flow to Re changed. The friction and pressure checks that come next would then
        // usually fail as a consequence.
        EXPECT_EQ(doc->m_dReynolds, c.Re) << what;
        // Past the band the switch must have no effect: at 4200 all four groups expect the same
        // bits, about 0.01213. At 2600 the settings are far apart, about 0.00822 with averaging
        // and 0.01333 without.
        EXPECT_EQ(doc->m_dFriction, c.f) << what;
        // Uses f, the velocity and K together, so it can fail alone if the final sum is regrouped.
        // At 2600 the expected drops are about 684.7 Pa with averaging and 1107.5 Pa without.
        EXPECT_EQ(doc->m_dPressureDrop, c.dP) << what;
    }
}

// One friction object asked at many Reynolds numbers in turn (as the passes
// ask it) answers exactly what a fresh one answers at each.
TEST(ConduitFriction, SharedWorkGivesTheSameNumbersAsAFreshStart) {
    // In this bore the roughnesses span relative values from just above 1e-10 up to 0.06, the
    // limits quoted in the text for status -1006, with 1e-5 m giving about 0.0004 in between. They
    // cover a nearly smooth wall and a very rough one.
    for (double e : {1.0001e-10 * 0.0254, 1e-5, 0.06 * 0.0254})
        for (bool average : {true, false}) {
            // Built anew for each pair of roughness and averaging setting, then kept for all
            // eleven Reynolds numbers. The flag therefore stays the same for the life of one
            // object here; switching it between calls on the same object is not exercised.
            CConduitFriction shared(0.0254, e);
            // The order matters. It starts inside the band, drops below it, steps over both edges,
            // and returns to 2100 after 1e5 and to 2500 after 0, so anything kept from a laminar,
            // turbulent or extreme call has a chance to disturb a later one. Sorting the values
            // would remove most of those jumps. Zero also demands an answer that equals itself:
            // NaN would fail the comparison, infinity would not.
            for (double Re : {3500.0, 1999.0, 2000.0, 2900.0, 3799.999, 3800.0, 1e5, 2100.0, 1e9,
                              0.0, 2500.0}) {
                // Made inside the loop so that it has answered no earlier question. Moving it out
                // would give it the same history as the shared object, and the comparison would
                // prove nothing.
                CConduitFriction fresh(0.0254, e);
                // Shows that the answer does not depend on earlier calls, not that it is right: a
                // mistake common to both objects passes here. The recorded tables above hold the
                // values themselves, so the two kinds of test are needed together.
                EXPECT_EQ(shared.At(Re, average), fresh.At(Re, average))
                    << "e " << e << " avg " << average << " Re " << Re;
            }
        }
}

} // namespace
