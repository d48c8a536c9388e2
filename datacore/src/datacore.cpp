namespace vx_datacore {}
