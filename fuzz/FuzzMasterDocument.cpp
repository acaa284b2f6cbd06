// The master document (DefaultMaster.json, or one given with --master):
// parsed and applied to the store; a bad one must fail with an exception.
#include <cstdint>

#include "FuzzSupport.h"
#include "loading/MasterParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BrixoFuzz::QuietData();
    Fundamental::Data::Reset();
    try {
        const auto parser = Fundamental::MasterParser::Parse(BrixoFuzz::Text(data, size));
        parser.LoadMasterData();
        parser.InitUserData();
        for (const auto& key : Fundamental::Data::Keys()) (void)Fundamental::Data::Text(key);
    } catch (const std::exception&) {}
    return 0;
}
