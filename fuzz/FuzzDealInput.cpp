// `brixo-sim deal` standard input: any text gives status 0 or 2, never a crash.
#include <cstdint>
#include <sstream>

#include "FuzzSupport.h"
#include "sim/DealCommand.h"
#include "sim/ModeCatalog.h"

// Runs the deal command on string streams in place of the standard ones and checks its answer:
// status 2 must come with text on the error stream. The mode catalog is static, so only the first
// input pays for loading it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto catalog = Blocks::Sim::ModeCatalog::Load(std::string(BRIXO_ASSETS_DIR) + "/DefaultMaster.json");
    std::istringstream in(BrixoFuzz::Text(data, size));
    std::ostringstream out, err;
    const int status = Blocks::Sim::RunDeal(in, out, err, catalog.Modes());
    if (status != 0 && status != 2) BrixoFuzz::Broken("deal answered a status other than 0 or 2");
    if (status == 2 && err.str().empty()) BrixoFuzz::Broken("bad input refused without a line");
    return 0;
}
