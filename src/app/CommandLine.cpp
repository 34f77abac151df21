/*
 * Turns the argument list into a Result: options to run with, a request for the help text or the
 * CSV header, or an error. The small readers turn one text into a checked value and give nullopt
 * for whatever does not fit; Parse then words the refusal. Parse walks the arguments once, filling
 * in the options and stopping at the first bad one. Combinations are tested only after that walk,
 * so the order in which options were typed does not matter to them. When an option with a value is
 * repeated, the last one wins.
 */
#include "app/CommandLine.h"

#include "app/ScriptLine.h"
#include "app/bot/CampaignPolicy.h"
#include "data/SceneDataTables.h"
#include "scenes/IngameScene.h"

#include <array>
#include <charconv>
#include <optional>

namespace mk {

namespace {

// Reads the whole of `text` as one decimal number. std::from_chars skips no blanks, takes no plus
// sign and reports a number too large for T, so " 7", "+7" and an overflow all give nullopt. For
// an unsigned T it refuses a minus sign as well, which keeps "-1" from wrapping round to a huge
// seed.
template <typename T>
std::optional<T> ReadInteger(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // has to be compared too: "12x" reads as 12 but ends one character short.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "CHAPTER:STAGE" as the player counts them, from 1; the chapter within the game's chapters.
// Stages are counted per chapter by the scene data, which the run checks once it is read.
// The highest lobby level --player-levels takes: past any level the tables price.
constexpr int kMostLevel = 99;

// Gives the choice counted from 0: "2:3" becomes chapter 1, stage 2. Only the first colon splits,
// so in "1:2:3" the stage part is "2:3" and is refused.
std::optional<StageChoice> ReadStage(std::string_view text) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::optional<int> chapter = ReadInteger<int>(text.substr(0, colon));
    std::optional<int> stage = ReadInteger<int>(text.substr(colon + 1));
    if (!chapter || !stage || *chapter < 1 || *chapter > SceneDataTables::kChapterCount ||
        *stage < 1)
        return std::nullopt;
    return StageChoice{*chapter - 1, *stage - 1};
}

// "HOME:TOWER", lobby levels from 1.
std::optional<AppOptions::PlayerLevels> ReadLevels(std::string_view text) {
    size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::optional<int> home = ReadInteger<int>(text.substr(0, colon));
    std::optional<int> tower = ReadInteger<int>(text.substr(colon + 1));
    // A level out of range is refused, not clamped: "5:100" gives nullopt, not 5 and 99.
    if (!home || !tower || *home < 1 || *tower < 1 || *home > kMostLevel || *tower > kMostLevel)
        return std::nullopt;
    return AppOptions::PlayerLevels{*home, *tower};
}

// "A,B,...": the deck's tower numbers, one a slot, none twice. Whether each is a tower of the
// table is known only once the table is read (PlayerDeck::Problem).
std::optional<std::array<int, 8>> ReadDeck(std::string_view text) {
    std::array<int, 8> deck{};
    size_t filled = 0;
    // Each turn reads the text up to the next comma, and the turn that finds none is the last.
    // After a trailing comma, as in "4,7,", one more turn reads an empty text, which ReadInteger
    // refuses.
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma the count is npos, and substr then gives all that is left.
        std::optional<int> number = ReadInteger<int>(text.substr(0, comma));
        // The full deck is tested before the write below, so a ninth number is refused instead of
        // landing past the array's end.
        if (!number || *number < 0 || filled == deck.size())
            return std::nullopt;
        // Numbers are compared, not their text, so "1,01" counts as a duplicate.
        for (size_t i = 0; i < filled; ++i)
            if (deck[i] == *number)
                return std::nullopt;
        deck[filled++] = *number;
        if (comma == std::string_view::npos)
            break;
        // The break above must come first: npos + 1 wraps to 0, which would leave the text as it
        // is and read the same number again.
        text.remove_prefix(comma + 1);
    }
    // Fewer than eight numbers would leave zeros in the other slots, and 0 is itself a valid tower
    // number.
    if (filled != deck.size())
        return std::nullopt;
    return deck;
}

// "WxH": a screen of 100 to 8000 pixels each way.
std::optional<AppOptions::ScreenPixels> ReadScreen(std::string_view text) {
    // The separator is a lower-case x only: "540x960" splits at index 3 into 540 and 960.
    const size_t x = text.find('x');
    if (x == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> w = ReadInteger<int>(text.substr(0, x));
    const std::optional<int> h = ReadInteger<int>(text.substr(x + 1));
    constexpr int kLeast = 100;
    constexpr int kMost = 8000;
    if (!w || !h || *w < kLeast || *h < kLeast || *w > kMost || *h > kMost)
        return std::nullopt;
    return AppOptions::ScreenPixels{*w, *h};
}

} // namespace

// The defaults, bot kinds, policy names and exit codes are typed into this text by hand. A change
// to the exit codes in the header, to CampaignPolicy or to an option's default does not reach it,
// so it has to be edited along with them.
std::string CommandLine::HelpText() {
    return "Usage: mergekeep [options]\n"
           "\n"
           "  --help               show this text and exit\n"
           "  --headless           run without a window, frames of a fixed time (1/60 s)\n"
           "                       as fast as possible\n"
           "  --realtime           with --headless: pace the frames to real time\n"
           "  --script FILE        drive the game by the commands in FILE, then exit\n"
           "                       (exit code 1 when a check fails, 2 when FILE does not read)\n"
           "  --frames N           headless without a script: run N frames, then exit\n"
           "  --fps N              the window's frame-rate cap (60)\n"
           "  --screen WxH         the screen in pixels (headless: 540x960; the window's\n"
           "                       first size, else as tall as the display allows)\n"
           "  --scene N            start in scene N instead of the first one (the lobby, 1,\n"
           "                       and the battle, 2, through the pre-loader at once)\n"
           "  --stage C:S          start the battle of chapter C, stage S (from 1) at once,\n"
           "                       through the pre-loader and the player's store\n"
           "  --seed N             seed the random numbers, so a run repeats\n"
           "  --data-dir DIR       keep the player's saved progress in DIR\n"
           "  --resources DIR      read the game's resources from DIR\n"
           "  --verbose            print debug log lines too\n"
           "  --record FILE        write the seed and every input event with its frame to\n"
           "                       FILE when the run ends\n"
           "  --replay FILE        play a recorded run back, frame for frame (in the window,\n"
           "                       or headless with --headless)\n"
           "  --final-dump FILE    write the scene dump to FILE when the run ends\n"
           "  --autoplay KIND      a bot plays through the touch input: naive (places\n"
           "                       affordable cards on free slots) or good (also merges,\n"
           "                       moves towers, uses support towers, upgrades the home)\n"
           "  --simulate           headless: the bot plays the --stage to its result and\n"
           "                       prints one CSV row (see mergekeep --simulate-header)\n"
           "  --simulate-header    print the CSV header of --simulate and exit\n"
           "  --soak N             headless: the bots play N battles back to back from the\n"
           "                       lobby, checking the game's invariants every frame\n"
           "  --campaign POLICY    headless: from the player's lobby a bot plays the whole\n"
           "                       game by POLICY (careful, nomerge or nospend), retrying\n"
           "                       lost stages; one CSV row per battle\n"
           "  --max-losses N       a campaign ends once one stage is lost N times (10)\n"
           "  --time-cap SECONDS   game seconds a bot's battle may take before it is\n"
           "                       written down as stalled (3600)\n"
           "  --player-levels H:T  start with the home at lobby level H and every tower\n"
           "                       the player has at level T (balance runs)\n"
           "  --deck A,B,C,D,E,F,G,H  put these eight different tower numbers (from 0, rows\n"
           "                       of the tower table) into the player's deck at start,\n"
           "                       as the lobby's deck page would (balance runs)\n"
           "\n"
           "Exit codes: 0 success, 1 a script check failed, 2 bad arguments or script,\n"
           "3 the game is already open on the data folder; a headless run stopped by\n"
           "SIGINT or SIGTERM writes its record and dump, then exits 130 or 143.\n";
}

CommandLine::Result CommandLine::Parse(std::span<const std::string_view> args) {
    Result result;
    AppOptions& o = result.options;
    // Gives back a copy of `result`, so an error also carries the options read up to that point;
    // the outcome tells the caller not to run with them. Each use returns it at once, which is why
    // the first error found is the one reported.
    auto fail = [&](std::string message) {
        result.outcome = Outcome::Error;
        result.error = std::move(message);
        return result;
    };
    bool header = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--script=a=b" gives the path "a=b". An argument without
        // the leading "--" stays whole.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // The option's value: after '=' or the next argument, unless that is an option itself
        // ("--script --data-dir DIR" has lost the script's path).
        std::optional<std::string_view> optionAfter;
        // Moves `i` on when it takes the next argument, so a branch calls it once and keeps the
        // result; a second call would swallow another argument. Only "--" marks an option here:
        // "--seed -5" takes "-5" as the value, and the branch then refuses it by name.
        auto value = [&]() -> std::optional<std::string_view> {
            // Taken as it stands, even when it begins with "--", so '=' is the way to pass such a
            // path.
            if (inlineValue)
                return inlineValue;
            if (i + 1 < args.size() && args[i + 1].starts_with("--")) {
                // `i` stays where it is, since nothing was consumed; the argument is kept only for
                // the wording in `needs`.
                optionAfter = args[i + 1];
                return std::nullopt;
            }
            if (i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        // The option needs `what`: says what it got, or that its value is missing.
        auto needs = [&](std::string_view what, std::optional<std::string_view> v) {
            // When the option is the last argument there is neither a value nor an option to name,
            // and the message ends here.
            std::string message = std::string(name) + " needs " + std::string(what);
            if (v)
                message += ", not '" + ScriptLine::Shown(*v) + "'";
            else if (optionAfter)
                message +=
                    " (the next argument, " + ScriptLine::Shown(*optionAfter) + ", is an option)";
            return fail(message);
        };
        // A flag given a value, such as "--verbose=0", fails its own branch and falls through to
        // the "takes no value" error further down, so it is not mistaken for the flag switched on.
        auto noValue = [&] { return !inlineValue; };

        // Help returns at once, so arguments after it go unread: "--help --bogus" shows the help,
        // while "--bogus --help" is an error.
        if ((name == "--help" || name == "-h") && noValue()) {
            result.outcome = Outcome::Help;
            return result;
        }
        if (name == "--headless" && noValue()) {
            o.headless = true;
        } else if (name == "--realtime" && noValue()) {
            o.realtime = true;
        } else if (name == "--verbose" && noValue()) {
            o.verbose = true;
        } else if (name == "--simulate" && noValue()) {
            // A simulation implies --headless, so the --realtime test after the loop sees it as a
            // headless run.
            o.simulate = true;
            o.headless = true;
        } else if (name == "--simulate-header" && noValue()) {
            // The rest is still read: a mistyped option beside it must not pass as success.
            header = true;
        } else if (name == "--script" || name == "--data-dir" || name == "--resources" ||
                   name == "--record" || name == "--replay" || name == "--final-dump") {
            std::optional<std::string_view> v = value();
            // An empty path is refused because the checks after the loop take an empty scriptPath
            // or replayPath to mean that the option was not given.
            if (!v || v->empty())
                return needs("a path", v);
            // The last arm takes whatever name is left, which is --resources. A path option added
            // to the condition above needs its own arm here, or its value would overwrite the
            // resources folder.
            std::string& target = name == "--script"       ? o.scriptPath
                                  : name == "--data-dir"   ? o.dataDir
                                  : name == "--record"     ? o.recordPath
                                  : name == "--replay"     ? o.replayPath
                                  : name == "--final-dump" ? o.finalDumpPath
                                                           : o.resourcesDir;
            target = *v;
        } else if (name == "--autoplay") {
            std::optional<std::string_view> v = value();
            if (v && *v == "naive")
                o.autoplay = AutoplayKind::Naive;
            else if (v && *v == "good")
                o.autoplay = AutoplayKind::Good;
            else
                return needs("a bot kind, naive or good", v);
        } else if (name == "--soak") {
            std::optional<std::string_view> v = value();
            std::optional<long long> n = v ? ReadInteger<long long>(*v) : std::nullopt;
            if (!n || *n < 1)
                return needs("a battle count from 1 up", v);
            o.soak = n;
            o.headless = true;
        } else if (name == "--campaign") {
            std::optional<std::string_view> v = value();
            // The policy is looked up now, so a misspelt name is refused before anything runs,
            // with the list of known names.
            if (!v || CampaignPolicy::Find(*v) == nullptr)
                return needs("a campaign policy, one of " + CampaignPolicy::Names(), v);
            o.campaign = *v;
            o.headless = true;
        } else if (name == "--max-losses" || name == "--time-cap") {
            std::optional<std::string_view> v = value();
            std::optional<int> n = v ? ReadInteger<int>(*v) : std::nullopt;
            if (!n || *n < 1)
                return needs(name == "--time-cap" ? "game seconds from 1 up" : "a count from 1 up",
                             v);
            if (name == "--time-cap")
                o.timeCap = *n;
            else
                o.maxLosses = *n;
        } else if (name == "--player-levels") {
            std::optional<std::string_view> v = value();
            std::optional<AppOptions::PlayerLevels> levels = v ? ReadLevels(*v) : std::nullopt;
            if (!levels)
                return needs("HOME:TOWER, lobby levels from 1 to " + std::to_string(kMostLevel), v);
            o.playerLevels = levels;
        } else if (name == "--deck") {
            std::optional<std::string_view> v = value();
            std::optional<std::array<int, 8>> deck = v ? ReadDeck(*v) : std::nullopt;
            if (!deck)
                return needs("eight different tower numbers from 0, separated by commas", v);
            o.deck = deck;
        } else if (name == "--seed") {
            std::optional<std::string_view> v = value();
            std::optional<uint64_t> seed = v ? ReadInteger<uint64_t>(*v) : std::nullopt;
            if (!seed)
                return needs("a whole number from 0 up", v);
            o.seed = seed;
        } else if (name == "--scene") {
            std::optional<std::string_view> v = value();
            std::optional<int> scene = v ? ReadInteger<int>(*v) : std::nullopt;
            if (!scene || *scene < 0)
                return needs("a scene number from 0 up", v);
            o.scene = scene;
        } else if (name == "--stage") {
            std::optional<std::string_view> v = value();
            std::optional<StageChoice> stage = v ? ReadStage(*v) : std::nullopt;
            if (!stage)
                return needs("CHAPTER:STAGE, each from 1, chapters up to " +
                                 std::to_string(SceneDataTables::kChapterCount),
                             v);
            o.stage = stage;
        } else if (name == "--frames") {
            std::optional<std::string_view> v = value();
            std::optional<long long> frames = v ? ReadInteger<long long>(*v) : std::nullopt;
            // Zero is allowed: a headless run without a script then ends before its first frame.
            if (!frames || *frames < 0)
                return needs("a frame count from 0 up", v);
            o.frames = frames;
        } else if (name == "--screen") {
            std::optional<std::string_view> v = value();
            std::optional<AppOptions::ScreenPixels> screen = v ? ReadScreen(*v) : std::nullopt;
            if (!screen)
                return needs("a size WxH of 100 to 8000 pixels each way", v);
            o.screen = screen;
        } else if (name == "--fps") {
            std::optional<std::string_view> v = value();
            std::optional<int> fps = v ? ReadInteger<int>(*v) : std::nullopt;
            if (!fps || *fps < 1 || *fps > 1000)
                return needs("frames a second from 1 to 1000", v);
            // Reached only when one of these flags came with a value, as each was handled above
            // without one. A new flag has to be listed here too, or "--flag=1" would be reported
            // as an unknown option.
            o.fps = *fps;
        } else if (name == "--help" || name == "-h" || name == "--headless" ||
                   name == "--realtime" || name == "--verbose" || name == "--simulate" ||
                   name == "--simulate-header") {
            return fail(std::string(name) + " takes no value");
        } else if (arg.starts_with("-")) {
            return fail("unknown option '" + ScriptLine::Shown(name) + "'");
        } else {
            return fail("unexpected argument '" + ScriptLine::Shown(arg) + "'");
        }
    }
    // The two may stand together when --scene names the battle itself, since both then ask for the
    // same scene.
    if (o.stage && o.scene && *o.scene != kIngameSceneIndex)
        return fail("--stage starts the battle (scene " + std::to_string(kIngameSceneIndex) +
                    "); it does not go with --scene " + std::to_string(*o.scene));
    // The bot has to be asked for by name: --simulate switches on headless running but picks no
    // bot.
    if (o.simulate && (!o.stage || o.autoplay == AutoplayKind::None))
        return fail("--simulate needs --stage C:S and --autoplay KIND");
    if (!o.campaign.empty() && (o.stage || o.scene || o.simulate || o.soak ||
                                o.autoplay != AutoplayKind::None || !o.scriptPath.empty()))
        return fail("--campaign plays the whole game from the lobby with its policy's bot; it "
                    "goes with no --stage, --scene, --simulate, --soak, --autoplay or script");
    if (!o.replayPath.empty() && (!o.scriptPath.empty() || o.autoplay != AutoplayKind::None ||
                                  o.simulate || o.soak || !o.campaign.empty()))
        return fail("--replay plays a recorded run; it goes with no script, bot or soak");
    if (!o.replayPath.empty() && o.screen)
        return fail("--replay plays on its recorded screen; it does not go with --screen");
    // --simulate needs no mention here, as the check above has made sure that it comes with a bot.
    if (!o.scriptPath.empty() && (o.autoplay != AutoplayKind::None || o.soak))
        return fail("--script and a bot would both move the finger; choose one");
    // --simulate, --soak and --campaign have already set headless by now, so this catches only
    // --realtime in a run that would open a window.
    if (o.realtime && !o.headless)
        return fail("--realtime goes with --headless (a window always runs in real time)");
    if (o.simulate && o.soak)
        return fail("--simulate plays one stage to its result; it does not go with --soak");
    if (o.realtime && (o.autoplay != AutoplayKind::None || !o.replayPath.empty() || o.soak))
        return fail("--realtime paces a headless run or script; a bot, replay or soak runs as "
                    "fast as it can");
    // Set only once every check has passed, so a bad combination beside --simulate-header still
    // ends as an error.
    if (header)
        result.outcome = Outcome::SimulateHeader;
    return result;
}

} // namespace mk
