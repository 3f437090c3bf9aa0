// Where the build and the sources stand, for tests and benchmarks that read
// the demo data or start the built programs. The two roots are compiled
// into one small source of their own: paths written into every test source
// would make each of them new to the compiler cache in every fresh clone.
// A target names what it needs by a path below a root (the build system's
// "..._BELOW" definitions, the same in every clone); the names below give
// the whole path.
#pragma once

// The build folder's root joined with a path below it ("corvane2").
const char* casewickBuildPath(const char* pszBelow);
// The source tree's root joined with a path below it ("tests/data").
const char* casewickSourcePath(const char* pszBelow);

#ifdef CASEWICK_DEMO_DATA_BELOW
#define CASEWICK_DEMO_DATA casewickBuildPath(CASEWICK_DEMO_DATA_BELOW)
#endif
#ifdef CASEWICK_DEMO_PUZZLES_BELOW
#define CASEWICK_DEMO_PUZZLES casewickSourcePath(CASEWICK_DEMO_PUZZLES_BELOW)
#endif
#ifdef CASEWICK_TEST_ARTEFACTS_BELOW
#define CASEWICK_TEST_ARTEFACTS casewickBuildPath(CASEWICK_TEST_ARTEFACTS_BELOW)
#endif
#ifdef CORVANE2_PROGRAM_BELOW
#define CORVANE2_PROGRAM casewickBuildPath(CORVANE2_PROGRAM_BELOW)
#endif
#ifdef DATPACK_PATH_BELOW
#define DATPACK_PATH casewickBuildPath(DATPACK_PATH_BELOW)
#endif
#ifdef CORVANE2_DATA_DIR_BELOW
#define CORVANE2_DATA_DIR casewickBuildPath(CORVANE2_DATA_DIR_BELOW)
#endif
