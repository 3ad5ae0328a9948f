/*
 * Turns the name a host reports into a `DAW` value by searching it for known fragments, ignoring
 * case. The table is walked from the top, so a name holding two fragments takes the earlier row:
 * one with both "live" and "logic" gives `DAW::live`. A new fragment therefore belongs above any
 * shorter one that it contains.
 */
#include "zarvo/client/host.h"

#include "zarvo/core/string.h"

#include <utility>

namespace zarvo {
namespace {

// The first match wins, so the order matters.
constexpr std::pair<std::string_view, DAW> knownHosts[] = {
    {"reaper", DAW::reaper},
    {"cubase", DAW::cubase},
    {"nuendo", DAW::nuendo},
    {"cakewalk", DAW::cakewalk},
    {"samplitude", DAW::samplitude},
    {"fruity", DAW::flStudio},
    {"live", DAW::live},
    {"melodyne", DAW::melodyne},
    {"vstmanlib", DAW::vstManLib},
    {"aulab", DAW::auLab},
    {"garageband", DAW::garageBand},
    {"forte", DAW::forte},
    {"chainer", DAW::chainer},
    {"audition", DAW::audition},
    {"orion", DAW::orion},
    {"sawstudio", DAW::sawStudio},
    {"logic", DAW::logic},
    {"digital", DAW::digitalPerformer},
    {"audiomulch", DAW::audioMulch},
    {"presonus", DAW::studioOne},
    {"vst3plugintesthost", DAW::vst3TestHost},
    {"vsthost", DAW::vstHost},
    {"protools", DAW::proTools},
    {"ardour", DAW::ardour},
    {"standalone", DAW::standalone},
    {"clap-validator", DAW::clapValidator},
    {"clap-info", DAW::clapInfo},
};

} // namespace

DAW identifyDAW(std::string_view hostName) {
    for (const auto& [text, daw] : knownHosts)
        if (containsIgnoringCase(hostName, text))
            return daw;
    // An empty name ends here too, since every fragment in the table has at least one character.
    return DAW::unknown;
}

} // namespace zarvo
