#pragma once
#include <string>
#include <utility>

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
    virtual void SetId(std::string value) = 0;
};

// `id` is a public field so that it travels in the stored text.
struct Multiable : IMultiable {
    std::string id;
    const std::string& Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
};

}  // namespace Blocks
