// JSON_Parser: replaces the wheel's prize table when the wheel scene starts,
// from a prize list (prize_data.h): the local one in `meta`, whose pictures
// come from the scene's loader as "prizes/<imgId>", or the prize server's
// serverURL + "meta.txt", whose pictures are fetched one by one as
// serverURL + "<imgId>.png". Then it asks the wheel to show the new prizes.
//
// A list that cannot be fetched or read leaves the authored prizes in place,
// with one log line saying why. Entries after the twelfth are read and
// logged but unused. A picture name that is not a plain name (a path, "..")
// is never put into a local path; on the server it is sent as one encoded
// path segment. A picture request that fails is repeated up to
// PICTURE_RETRIES times, after 1, 2 and 4 seconds; then the prize keeps no
// picture. A fetched picture is decoded off the frame loop, and one larger
// than engine::MAX_PICTURE_PIXELS is refused by its header, undecoded. A
// picture that arrives after the refresh is stored in the prize table but
// reaches its slice only with the next refresh.
//
// A list that names a prize larger than Configs::largestAllowedPrize is refused as a whole, naming every
// such prize. A list that arrives while a spin is under way (charged, turning, or its prize on show) is held
// until the prize has been credited and applied then, with a refresh: the slices, the popup and the credit of
// one spin all follow the table it was charged under.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/draw/sprite.h"
#include "engine/loop/routine.h"
#include "engine/net/web_requests.h"
#include "engine/scene/component.h"
#include "wheel/prize_data.h"
#include "wheel/reward_item.h"

namespace Kestrelo {

class JSON_Parser : public engine::Component {
public:
    using SpriteRef = std::shared_ptr<const engine::Sprite>;
    // A local picture by its resource path ("prizes/pearl"); nullptr when there is none.
    using PictureLoader = std::function<SpriteRef(const std::string& resourcePath)>;

    static constexpr const char* prizeDirectory = "prizes";
    static constexpr const char* META_FILE = "meta.txt";
    // The wait between the fetched list and the refresh, so that most pictures are there to be shown.
    static constexpr float REFRESH_DELAY_SECONDS = 2;
    static constexpr int PICTURE_RETRIES = 3;
    // Retries wait this long, then twice as long each time.
    static constexpr float FIRST_RETRY_SECONDS = 1;
    // A response is logged up to this many characters.
    static constexpr std::size_t LONGEST_LOGGED_RESPONSE = 2000;

    bool local = true;
    // The local prize list's text.
    std::string meta;
    PrizeDataList data;
    // The prize server's base address, ending in "/".
    std::string serverURL;
    PictureLoader loadLocalPicture;
    engine::WebLimits limits;
    // The size a fetched picture is drawn at, as the pixels of its longer side at 100 pixels a world unit,
    // so a server's picture of any size fills its slice as the local ones do; 0 draws it as it comes.
    float fetchedPictureSide = 0;

    std::string metaURL() const { return serverURL + META_FILE; }

    // Reads the local list, fills the prize table with the local pictures and refreshes the wheel.
    void LocalJSON();
    // Requests the server's list and handles it in GetPrizeDataRoutine.
    void ServerJSON();
    engine::Routine GetPrizeDataRoutine(std::shared_ptr<const engine::WebRequest> request);
    // Fills the prize table from a fetched list and starts the picture requests; false when the list is refused.
    bool ParsePrizeDataResponse(const std::string& text);
    // The address of a picture: the base address, the encoded imgId and ".png".
    std::string GetImgURL(const std::string& imgId) const;
    engine::Routine LoadImgRoutine(std::string url, std::int32_t index);
    // Makes the picture prize index's picture.
    void LoadImgCallback(std::shared_ptr<engine::Sprite> picture, std::int32_t index);

    // A new prize table waits for the spin under way to be credited.
    bool PrizesHeld() const { return heldPrizes_.has_value(); }

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    // Reads the list into data; false, with one log line, when it is refused.
    bool readList(const std::string& text);
    void logEntries() const;
    // Replaces the prize table by the first twelve entries of data, without pictures, or holds them while a spin
    // is under way; false, with one log line, when a prize is larger than any may pay.
    bool replacePrizes();
    // The table the pictures go to: the held one while there is one, else the scene's.
    std::vector<RewardItem>* prizeTable();
    // Shows the prizes on the slices, unless the new ones are held.
    void refreshWheel();
    // Scales the picture's pixels per unit so its longer side spans fetchedPictureSide pixels' worth.
    void fitToFetchedPictureSide(engine::Sprite& picture) const;

    // The scale of the local pictures, which fetchedPictureSide is measured in.
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    std::optional<std::vector<RewardItem>> heldPrizes_;
};

}  // namespace Kestrelo
