/*
 * Lists the text ids the game locations look up: speeches and player replies for the two talking
 * characters, the book's seven pages, and the hover labels and description texts of each language
 * file. location_texts_test joins these lists by file name into each file's full set of ids. It
 * checks that each id has a text and that the file's table holds exactly that many entries. A text
 * added to a file must therefore be listed here too, or that count fails.
 */
#pragma once

// The text ids the five game locations look up, per language file.
#include <map>
#include <string>
#include <vector>

namespace talvinor::test {

// Flora's speeches are looked up in cave.json, where allFiles puts them together with
// kFloraReplies; they must wrap within three lines of the speech box.
inline const std::vector<std::string> kFloraSpeeches = {
    "speak_flora_greet1",    "speak_flora_greet2",    "speak_flora_who1",
    "speak_flora_where1",    "speak_flora_mixpers1",  "speak_flora_task1",
    "speak_flora_task2",     "speak_flora_task3",     "speak_flora_afraid1",
    "speak_flora_regret1",   "speak_flora_waittask1", "speak_flora_notalk1",
    "speak_flora_tookhead1", "speak_flora_tookhead2", "speak_flora_wrongitem1",
};

// The troop's speeches belong to wimpfen.json, paired with kTroopReplies in allFiles.
inline const std::vector<std::string> kTroopSpeeches = {
    "speak_troop_greet1",         "speak_troop_greet2",         "speak_troop_greet3",
    "speak_troop_rodentorglobe1", "speak_troop_rodentinglobe1", "speak_troop_transform1",
    "speak_troop_flora1",         "speak_troop_flora2",         "speak_troop_gavedraw1",
    "speak_troop_gavedraw2",      "speak_troop_gavedraw3",      "speak_troop_wrongitem1",
};

// Each reply is measured with an "8. " number in front and must fit on one line at the screen
// width less 24 pixels.
inline const std::vector<std::string> kFloraReplies = {
    "tell_flora_who",    "tell_flora_where", "tell_flora_mixpers", "tell_flora_task",
    "tell_flora_afraid", "tell_flora_bye",   "tell_flora_reptask", "tell_flora_regret",
};

inline const std::vector<std::string> kTroopReplies = {
    "tell_troop_call_short", "tell_troop_call_long", "tell_troop_blow", "tell_troop_leave",
    "tell_troop_transform",  "tell_troop_flora",     "tell_troop_bye",
};

// The pages are read from toweroom.json, and each must fit the paper picture with its margins.
inline const std::vector<std::string> kBookPages = {
    "book_page1", "book_page2", "book_page3", "book_page4",
    "book_page5", "book_page6", "book_page7",
};

// Hover labels, shown at the pointer.
inline const std::map<std::string, std::vector<std::string>> kLabels = {
    {"sponge.json", {"exit_cave", "exit_wimpfen", "colorwell"}},
    {"cave.json", {"exit_sponge", "exit_void", "rembr_flora"}},
    {"wimpfen.json", {"exit_sponge", "expl1", "expl2", "troop"}},
    {"toweroom.json", {"book", "door", "exit_roof"}},
    {"toweroof.json", {"exit_room"}},
};

// Texts shown in the description box.
inline const std::map<std::string, std::vector<std::string>> kDescriptions = {
    {"sponge.json",
     {"visit_dscr1", "visit_dscr2", "visit_dscr3", "colorwell_dscr1", "colorwell_dscr2",
      "colorwell_dscr3", "colorwell_act", "colorwell_use_vase1", "colorwell_use_vase2"}},
    {"cave.json",
     {"visit_dscr1", "visit_dscr2", "rembr_flora_dscr1", "rembr_flora_dscr2", "flora_gave_gift"}},
    {"wimpfen.json",
     {"visit_dscr1", "visit_dscr2", "visit_dscr3", "troop_dscr1", "troop_busy_dscr1",
      "troop_begtalk_dscr1"}},
    {"toweroom.json", {"visit_dscr1", "book_dscr1", "door_dscr1"}},
    {"toweroof.json", {"visit_dscr1"}},
};

}  // namespace talvinor::test
