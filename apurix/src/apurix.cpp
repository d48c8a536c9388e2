namespace vx_apurix {}
