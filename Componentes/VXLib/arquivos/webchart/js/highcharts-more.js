/*
 * Quelvo ERP: the gauge of the dashboard tiles' web pages, added to the chart script (highcharts.js).
 * A half dial from pane.startAngle to pane.endAngle, the axis bands (yAxis.plotBands), the axis labels
 * and a needle at the series' value.
 */
(function (H) {
  'use strict';
  if (!H || !H._kinds) return;
  var el = H._svg.el, text = H._svg.text, tip = H._svg.tip;

  function polar(cx, cy, r, deg) {
    var a = deg * Math.PI / 180;
    return { x: cx + r * Math.sin(a), y: cy - r * Math.cos(a) };
  }

  function arc(cx, cy, r0, r1, d0, d1) {
    var a = polar(cx, cy, r1, d0), b = polar(cx, cy, r1, d1), c = polar(cx, cy, r0, d1), d = polar(cx, cy, r0, d0);
    var large = Math.abs(d1 - d0) > 180 ? 1 : 0;
    return 'M' + a.x + ' ' + a.y + ' A' + r1 + ' ' + r1 + ' 0 ' + large + ' 1 ' + b.x + ' ' + b.y +
      ' L' + c.x + ' ' + c.y + ' A' + r0 + ' ' + r0 + ' 0 ' + large + ' 0 ' + d.x + ' ' + d.y + ' Z';
  }

  H._kinds.gauge = function (chart) {
    var o = chart.options, pane = o.pane || {}, ya = o.yAxis || {};
    if (Array.isArray(ya)) ya = ya[0] || {};
    var start = typeof pane.startAngle === 'number' ? pane.startAngle : -150;
    var end = typeof pane.endAngle === 'number' ? pane.endAngle : 150;
    var min = typeof ya.min === 'number' ? ya.min : 0, max = typeof ya.max === 'number' ? ya.max : 100;
    if (max <= min) max = min + 1;
    var w = chart.width, h = chart.height;
    var r = Math.min(typeof pane.size === 'number' ? pane.size / 2 : w / 2, w / 2 - 40, h - 60);
    r = Math.max(r, 10);
    var cx = w / 2, cy = 12 + r;
    var angleOf = function (v) {
      var f = (Math.min(Math.max(v, min), max) - min) / (max - min);
      return start + f * (end - start);
    };
    var g = el(chart.svg, 'g', { 'class': 'vx-gauge' });

    // Bands on the outer edge.
    (ya.plotBands || []).forEach(function (b) {
      if (!b) return;
      el(g, 'path', { d: arc(cx, cy, r * 0.85, r, angleOf(Number(b.from)), angleOf(Number(b.to))),
        fill: b.color || '#CCCCCC', 'class': 'vx-band' });
    });

    // Ticks and their labels: about one tick per tickPixelInterval pixels of the arc, a label every step ticks.
    var arcLen = Math.abs(end - start) / 180 * Math.PI * r;
    var pixel = ya.tickPixelInterval || 72;
    var interval = H._svg.niceStep(max - min, Math.max(1, arcLen / pixel));
    var labels = ya.labels || {};
    if (labels.enabled !== false) {
      var step = labels.step || 1, k = 0;
      for (var v = min; v <= max + interval / 2; v += interval, k++) {
        if (k % step !== 0) continue;
        var p = polar(cx, cy, r + 10, angleOf(v));
        var t = typeof labels.formatter === 'function' ? labels.formatter.call({ value: v, axis: ya }) : H.numberFormat(v, -1);
        text(g, p.x, p.y, t, labels.style, { 'text-anchor': 'middle', 'class': 'vx-axis-label' });
      }
    }

    // The needle and its value.
    var s = chart.series[0];
    if (!s) return;
    var raw = (s.data || [])[0];
    var value = Number(raw && typeof raw === 'object' ? raw.y : raw);
    if (!isFinite(value)) value = min;
    var a = angleOf(value), tipPt = polar(cx, cy, r * 0.9, a);
    var b1 = polar(cx, cy, 5, a + 90), b2 = polar(cx, cy, 5, a - 90);
    var needle = el(g, 'path', { d: 'M' + b1.x + ' ' + b1.y + ' L' + tipPt.x + ' ' + tipPt.y + ' L' + b2.x + ' ' + b2.y + ' Z',
      fill: '#000000', 'class': 'vx-needle', 'data-angle': a.toFixed(2) });
    el(g, 'circle', { cx: cx, cy: cy, r: 6, fill: '#000000', 'class': 'vx-hub' });
    var point = { y: value };
    tip(needle, chart.tooltip(s, point));
    var dl = s.dataLabels || {};
    var label = H.format(dl.format || '{point.y}', { point: point, series: { name: s.name } });
    text(g, cx, cy + 24 + (dl.y || 0), label, dl.style, { 'text-anchor': 'middle', 'class': 'vx-data-label' });
  };
})(window.Highcharts);
