// The case map's test world: the evidence scene's test application (the
// chrome, the scene base and the scene "ev_scene") with every picture,
// animation, text and music context the map and its stand-in scene ask
// for, two compare scenes of one difference each, a small city (two
// locations), and case 3's entry with a step file the test writes.
#pragma once

#include "EvidenceSceneTestSupport.h"

#include "corvane2/investigation/CaseMap.h"
#include "corvane2/player/CaseBook.h"
#include "tessel/core/audio/SoundtrackManager.h"

#include <string>

class CaseMapTest : public EvidenceScene {
protected:
    // Every pin stands with its top-left corner at this point.
    static constexpr int kPinX = 300, kPinY = 200;

    CaseMapTest() : m_case(3)
    {
        for (const char* pszName : { "map_bg", "map_background", "map_frame" })
            addPicture(pszName, 800, 600);
        addPicture("map_clouds_back", 400, 100);
        addPicture("map_clouds_front", 500, 80);
        for (const char* pszName :
            { "map_boat_1", "map_boat_2", "map_boat_3", "map_boat_6", "map_boat_7", "map_boat_9" })
            addPicture(pszName, 20, 10);
        for (const char* pszName : { "map_loc_mill", "map_loc_dock", "map_river", "ui_gallery" })
            addPicture(pszName, 60, 40);
        addPicture("map_scroll", 80, 40);
        addPicture("map_loc_mill_pin", 40, 40);
        addPicture("map_loc_dock_pin", 40, 40);
        addText("map_locations.txt", "Map_Loc_Mill the mill\nmap_loc_dock\n");
        addText("map_river.anim", "load map_river\nseq default loop fps 5\nadd map_river\nadd map_river\n");
        // The scroll's hot spot at its centre, as the game's picture has it.
        addText("map_scroll.anim", "load map_scroll\ninspos 40 20 map_scroll\nseq default fps 10\nadd map_scroll\n");
        // The pin's frames carry the hot spot that puts them at the point.
        addText("map_location_minimal_cv2.template",
            "load (0)_pin\ninspos -" + std::to_string(kPinX) + " -" + std::to_string(kPinY)
                + " (0)_pin\nseq active loop fps 10\nadd (0)_pin\nseq selected loop fps 10\nadd (0)_pin\n");
        addStrings("LOC_MILL The old mill\nLOC_DOCK The dock\n");
        std::string sTheme = "buttonimage normal face\nresizebuttons true\nbuttoncap 2\n"
                             "buttonstyle TooltipRight\nbuttonimage normal rowface\nresizebuttons true\nbuttoncap 2\n";
        for (const char* pszFont : { "Theme::Default", "Theme::Button", "Theme::DialogTitle" })
            sTheme += std::string("font ") + pszFont + "\n{\n  class SimpleFont glyphs\n  drawshadow false\n}\n";
        sTheme += "font Corvane::CurLocation\n{\n  class TrueType oldstyle.TTF 20\n}\n";
        addText("casemap.theme", sTheme);
        app()->setTheme("casemap.theme");
        SoundtrackManager* pSoundtrack = app()->getSoundtrackManager();
        for (const char* pszContext : { "CaseMap", "Scene" })
            pSoundtrack->createContext(pszContext);
        for (const char* pszName : { "sfx_out_of_time", "sfx_pop_up_close", "sfx_pop_up_open" })
            m_samples.m_names.insert(pszName);
        // The compare scenes "c03_s1" and "c03_s2": the evidence scene's
        // picture twice, with one difference each (the key above, the cup
        // below).
        addPicture("cursor_system", 20, 20);
        addPicture("ui_compare_frame", 800, 600);
        addLayer("ev_key_u_a_f", 20, 20);
        addLayer("ev_cup_l_a_f", 100, 20);
        addText("c03_s1.hos", "Background ev_bg ev_bg\nGroup G_KEY\nItem ev_key\n");
        addText("c03_s2.hos", "Background ev_bg ev_bg\nGroup G_CUP\nItem ev_cup\n");
        m_samples.m_names.insert("sfx_difference_found");
        addStrings("CLUES_FOUND_FMT %d of %d\nNO_CLUES_LEFT_FMT Done\n");
        m_case.m_sTitle = "The Lantern Street Affair";
        m_case.m_nTimeLimit = 960;
        m_case.m_nHints = 2;
        player().m_bTipsEnabled = false;
    }

    // Case 3's step file.
    void setSteps(const std::string& sSteps) { addText("c03.txt", sSteps); }
    // A new map of case 3, pushed (entered).
    CaseMap* enterMap()
    {
        CaseMap* pMap = new CaseMap(&m_case);
        app()->pushMode(pMap);
        frame();
        return pMap;
    }
    // A click on the current pin.
    void clickPin(CaseMap* pMap)
    {
        Rect r = pMap->getPin()->getPhysicalBounds();
        click(r.getCenterX(), r.getCenterY());
    }

    CaseBook m_case;
};
