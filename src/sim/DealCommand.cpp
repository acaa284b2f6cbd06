/*
 * Answers one dealing question: JSON comes in, is checked member by member, and the dealer's
 * choice goes out as one line of JSON. RunDeal resolves the mode first because BoardOf needs it to
 * know the board's side, then OrdersOf turns piece names into grids for AddGeometricState. The
 * helpers report a bad request by throwing BadInput, which RunDeal turns into a message and status
 * 2. Output is written after the dealer has returned, so a refused request leaves `out` untouched.
 */
#include "DealCommand.h"

#include <cstdint>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include "data/json/JsonExtension.h"
#include "game/board/Pattern.h"
#include "game/flow/AddGeometricState.h"
#include "game/flow/BrixoGame.h"

namespace Blocks::Sim {

namespace {

using Json = Fundamental::Json::Value;

// The dealer tries the orders against each other; past a few dozen names a
// request stops being a question a designer asks and becomes minutes of work.
constexpr std::size_t MAX_ORDER = 64;

// A type of its own, so RunDeal can tell a faulty request from other runtime errors, which it lets
// through to its caller.
struct BadInput : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The result refers to an element of `modes`, so that vector must stay alive and unchanged while
// the mode is in use.
const MasterMode& ModeOf(const Json& doc, const std::vector<MasterMode>& modes) {
    if (!doc.contains("mode") || !doc["mode"].is_string()) throw BadInput("\"mode\" must be a mode id string");
    const std::string id = doc["mode"].get<std::string>();
    for (const MasterMode& m : modes)
        if (m.id == id) return m;
    throw BadInput("unknown mode '" + id + "'");
}

// A member by reference: copying a JSON value walks all of it.
const Json& MemberOf(const Json& doc, const char* key) {
    // Static, so the reference stays valid after the return. It is a JSON null, which fails the
    // callers' is_array tests, so a missing member gets the same message as one of the wrong type.
    static const Json NONE;
    const auto found = doc.find(key);
    return found != doc.end() ? *found : NONE;
}

IntGrid BoardOf(const Json& doc, const MasterMode& mode) {
    // Sudoku modes use a side of 9 unless the shape is QUAD; all others use BrixoGame::TEN.
    const int side = mode.sudoku && mode.Shape != Shape::QUAD ? 9 : BrixoGame::TEN;
    const Json& rows = MemberOf(doc, "board");
    if (!rows.is_array() || static_cast<int>(rows.size()) != side)
        throw BadInput("\"board\" must hold " + std::to_string(side) + " rows for mode '" + mode.id + "'");
    IntGrid board(side, side);
    for (int y = 0; y < side; ++y) {
        const auto& row = rows[y];
        if (!row.is_array() || static_cast<int>(row.size()) != side)
            throw BadInput("board row " + std::to_string(y) + " must hold " + std::to_string(side) + " values");
        for (int x = 0; x < side; ++x) {
            const Json& cell = row[x];
            // A number written with a fraction, such as 2.0, is refused too, not rounded.
            if (!cell.is_number_integer()) throw BadInput("board values must be integers");
            // Read wide: a narrowing read turns 4294967297 into 1.
            const std::string text = cell.dump();
            // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed
            // 64-bit number would become -1 and pass as a legal cell.
            const bool inRange = cell.is_number_unsigned()
                                     ? cell.get<std::uint64_t>() <= 9
                                     : cell.get<std::int64_t>() >= -1 && cell.get<std::int64_t>() <= 9;
            if (!inRange) throw BadInput("board value " + text + " is not -1, 0 or 1 to 9");
            board.Set(y, x, static_cast<int>(cell.get<std::int64_t>()));
        }
    }
    return board;
}

std::vector<std::vector<Grid>> OrdersOf(const Json& doc) {
    const Json& orders = MemberOf(doc, "orders");
    if (!orders.is_array() || orders.size() != 3) throw BadInput("\"orders\" must hold three lists of piece names");
    std::vector<std::vector<Grid>> patterns;
    for (const auto& list : orders) {
        if (!list.is_array() || list.empty()) throw BadInput("every order must be a non-empty list of piece names");
        if (list.size() > MAX_ORDER)
            throw BadInput("an order of " + std::to_string(list.size()) + " names is longer than " +
                           std::to_string(MAX_ORDER));
        std::vector<Grid> pieces;
        for (const auto& name : list) {
            if (!name.is_string()) throw BadInput("piece names must be strings");
            // An unknown name gives an empty Grid, which tests false and must not reach the
            // dealer.
            Grid piece = Pattern::Find(name.get<std::string>());
            if (!piece) throw BadInput("unknown piece '" + name.get<std::string>() + "'");
            pieces.push_back(piece);
        }
        patterns.push_back(std::move(pieces));
    }
    return patterns;
}

}  // namespace

int RunDeal(std::istream& in, std::ostream& out, std::ostream& err, const std::vector<MasterMode>& modes) {
    try {
        // Read no further than the cap: a runaway pipe is refused, not buffered.
        std::string text;
        // The `<=` lets one byte more than the cap in, so an oversized input differs from one that
        // exactly fills it.
        std::istreambuf_iterator<char> it(in), end;
        while (it != end && text.size() <= Fundamental::Json::JsonLimits::MAX_BYTES) text.push_back(*it++);
        const Json doc = Fundamental::JsonExtension::Parse(text);
        if (!doc.is_object()) throw BadInput("input must be one JSON object");
        const MasterMode& mode = ModeOf(doc, modes);
        const IntGrid board = BoardOf(doc, mode);
        const auto patterns = OrdersOf(doc);
        // Set by the dealer through the pointer and passed on in the answer beside the pieces.
        bool fallback = false;
        const auto pieces = AddGeometricState::PickCanCompleteItems(mode, board, patterns, &fallback);
        Json names = Json::array();
        for (const Grid& piece : pieces) names.push_back(Pattern::NameOf(piece));
        out << Json{{"pieces", names}, {"fallback", fallback}}.dump() << "\n";
        return 0;
    } catch (const Fundamental::Json::DecodeError& e) {
        err << "brixo-sim deal: not valid JSON: " << e.what() << "\n";
    } catch (const BadInput& e) {
        err << "brixo-sim deal: " << e.what() << "\n";
    }
    // Both handlers end up here, after writing their line to `err`.
    return 2;
}

}  // namespace Blocks::Sim
