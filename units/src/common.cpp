namespace vx_common {}
