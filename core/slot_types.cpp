/*
 * Gives the enumerators their names as text and keeps a win's pay and its readout in step.
 */
#include "core/slot_types.h"

#include <string>

namespace core {

// Builds the text from matches and setName as they stand at the call, so both must be set first;
// changing either later leaves the old readout. With matches 3, setName "Bells" and pay 50 it
// becomes "3 Bells pays 50".
void SlotWinData::setPaid(int pay) {
    paid = pay;
    readout = std::to_string(matches);
    readout += ' ';
    readout += setName;
    readout += " pays ";
    readout += std::to_string(pay);
}

const char* toString(SlotState state) {
    switch (state) {
        case SlotState::ready:
            return "ready";
        case SlotState::spinning:
            return "spinning";
        case SlotState::snapping:
            return "snapping";
        case SlotState::playingwins:
            return "playingwins";
        case SlotState::dirty:
            return "dirty";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "unknown";
}

// Has no "unknown": any value but scatter reads as "normal".
const char* toString(SetsType type) { return type == SetsType::scatter ? "scatter" : "normal"; }

const char* toString(LinkPosition position) {
    switch (position) {
        case LinkPosition::Top:
            return "Top";
        case LinkPosition::Mid:
            return "Mid";
        case LinkPosition::Bottom:
            return "Bottom";
    }
    return "unknown";
}

const char* toString(pRNGs source) {
    switch (source) {
        case pRNGs::RngNative:
            return "RngNative";
        case pRNGs::RngMersenneTwister:
            return "RngMersenneTwister";
        case pRNGs::RngCrypto:
            return "RngCrypto";
    }
    return "unknown";
}

}  // namespace core
