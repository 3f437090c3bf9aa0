// demodata: writes the game's demo data set (pictures drawn in code, tones,
// the logo video, scripts, texts, fonts, the 39 archives and the language
// packs) into a folder, beside the program that reads it.
#include "DataSet.h"
#include "Topics.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Topic* pTopic = g_aTopics; pTopic->pszName; ++pTopic)
            std::printf("%s\n", pTopic->pszName);
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
            "Usage: demodata OUT\n"
            "  Writes the game's demo data set into the folder OUT (made when\n"
            "  missing), where the program corvane2 finds it when OUT is the\n"
            "  program's own folder. \"demodata --list\" names the topics.\n");
        return 2;
    }
    const std::string sFolder = argv[1];
    const char* pszTopic = "";
    try {
        DataSet data;
        for (const Topic* pTopic = g_aTopics; pTopic->pszName; ++pTopic) {
            pszTopic = pTopic->pszName;
            pTopic->pfnWrite(data);
        }
        pszTopic = "writing";
        data.write(sFolder);
        // Last: a run that stopped half-way leaves no stamp, so the data is
        // written again next time.
        std::ofstream stamp(sFolder + "/demodata.stamp", std::ios::trunc);
        stamp << "Written by tools/demodata; the data is older than the tool when this file is.\n";
        if (!stamp)
            throw std::runtime_error("cannot write " + sFolder + "/demodata.stamp");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demodata: %s: %s\n", pszTopic, e.what());
        return 1;
    }
    return 0;
}
