// placeholder until the first unit lands
namespace vx_foundation {}
