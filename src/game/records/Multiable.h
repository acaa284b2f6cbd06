#pragma once
#include <string>

namespace Blocks {

// Record markers. Master records are configuration, user records are the
// player's own; list records are told apart by `id`.
struct IData {
    virtual ~IData() = default;
};
struct IMasterData : IData {};
struct IUserData : IData {};
struct IMultiable {
    virtual ~IMultiable() = default;
    virtual const std::string& Id() const = 0;
};

struct Multiable : IMultiable {
    std::string id;
    const std::string& Id() const override { return id; }
};

}  // namespace Blocks
