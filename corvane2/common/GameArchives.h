// The names of the game's resource archives in the order the providers
// search them: read by the game's start-up and by the tool that writes the
// demo data, so both always agree.
#pragma once

// The four cases 1, 5, 8 and 15 come first with their voice archives; in
// both later runs case 14 precedes case 13. Ends with a null entry.
inline const char* const g_apszGameArchives[] = { "common.dat", "audio.dat", "map.dat", "mainmenu.dat", "sgitems.dat",
    "case_1.dat", "case_5.dat", "case_8.dat", "case_15.dat", "vo_case_01.dat", "vo_case_05.dat", "vo_case_08.dat",
    "vo_case_15.dat", "case_2.dat", "case_3.dat", "case_4.dat", "case_6.dat", "case_7.dat", "case_9.dat", "case_10.dat",
    "case_11.dat", "case_12.dat", "case_14.dat", "case_13.dat", "case_16.dat", "vo_case_02.dat", "vo_case_03.dat",
    "vo_case_04.dat", "vo_case_06.dat", "vo_case_07.dat", "vo_case_09.dat", "vo_case_10.dat", "vo_case_11.dat",
    "vo_case_12.dat", "vo_case_14.dat", "vo_case_13.dat", "vo_case_16.dat", "finalpuzzle.dat", "cases.dat", nullptr };
inline const int g_nGameArchiveCount = 39;
