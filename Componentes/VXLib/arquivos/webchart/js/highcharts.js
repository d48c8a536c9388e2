/*
 * Quelvo ERP: the chart script of the dashboard tiles' web pages.
 *
 * A small drawer of our own that answers the calls the tiles' pages make (Highcharts.setOptions,
 * Highcharts.chart, Highcharts.numberFormat) and draws, as SVG, the column, bar, line, area, point
 * and pie series; the gauge is added by highcharts-more.js. Every text from the options is written
 * as text (never as markup).
 */
(function (root) {
  'use strict';
  var SVG = 'http://www.w3.org/2000/svg';
  var PALETTE = ['#7CB5EC', '#434348', '#90ED7D', '#F7A35C', '#8085E9', '#F15C80', '#E4D354', '#2B908F',
    '#F45B5B', '#91E8E1'];
  var lang = { decimalPoint: '.', thousandsSep: ' ' };
  var kinds = {};

  function merge(a, b) {
    var out = {}, k;
    for (k in a) if (Object.prototype.hasOwnProperty.call(a, k)) out[k] = a[k];
    for (k in b) if (Object.prototype.hasOwnProperty.call(b, k)) {
      var v = b[k];
      out[k] = v && typeof v === 'object' && !Array.isArray(v) && out[k] && typeof out[k] === 'object' ?
        merge(out[k], v) : v;
    }
    return out;
  }

  function numberFormat(value, decimals, decimalPoint, thousandsSep) {
    var v = Number(value);
    if (!isFinite(v)) return '';
    var d = decimals === undefined || decimals < 0 ? Math.max(0, (String(v).split('.')[1] || '').length) : decimals;
    var neg = v < 0;
    var fixed = Math.abs(v).toFixed(d);
    var parts = fixed.split('.');
    var ts = thousandsSep === undefined ? lang.thousandsSep : thousandsSep;
    var dp = decimalPoint === undefined ? lang.decimalPoint : decimalPoint;
    var whole = parts[0].replace(/\B(?=(\d{3})+(?!\d))/g, ts);
    return (neg && Number(fixed) !== 0 ? '-' : '') + whole + (d > 0 ? dp + parts[1] : '');
  }

  // "{point.y:,.2f}", "{series.name}", "{point.percentage:.1f}": values from ctx, formatted.
  function format(template, ctx) {
    return String(template).replace(/\{([A-Za-z0-9_.]+)(?::([^}]*))?\}/g, function (all, path, fmt) {
      var v = ctx;
      var keys = path.split('.');
      for (var i = 0; i < keys.length; i++) v = v === undefined || v === null ? undefined : v[keys[i]];
      if (v === undefined || v === null) return '';
      if (fmt) {
        var m = /^(,)?\.(\d+)f$/.exec(fmt);
        if (m) return numberFormat(v, Number(m[2]), lang.decimalPoint, m[1] ? lang.thousandsSep : '');
      }
      return String(v);
    });
  }

  function el(parent, name, attrs, text) {
    var e = document.createElementNS(SVG, name);
    for (var k in attrs) if (attrs[k] !== undefined && attrs[k] !== null) e.setAttribute(k, attrs[k]);
    if (text !== undefined) e.textContent = String(text);
    if (parent) parent.appendChild(e);
    return e;
  }

  function tip(node, text) { if (text) el(node, 'title', {}, text); }

  function textStyle(style) {
    var s = style || {};
    return {
      'font-family': s.fontFamily || 'Verdana, sans-serif', 'font-size': s.fontSize || '11px',
      'font-weight': s.fontWeight || 'normal', 'font-style': s.fontStyle || 'normal', fill: s.color || '#333333'
    };
  }

  function text(parent, x, y, value, style, extra) {
    var a = textStyle(style);
    for (var k in extra) a[k] = extra[k];
    a.x = x; a.y = y;
    return el(parent, 'text', a, value);
  }

  function niceStep(range, count) {
    if (!(range > 0) || !(count > 0)) return 1;
    var raw = range / count, mag = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10)), f = raw / mag;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 2.5 ? 2.5 : f <= 5 ? 5 : 10) * mag;
  }

  function pointOf(raw, i, categories) {
    if (raw && typeof raw === 'object') return { y: Number(raw.y), name: raw.name !== undefined ? raw.name : (categories || [])[i], sliced: raw.sliced };
    return { y: Number(raw), name: (categories || [])[i] };
  }

  function Chart(container, options) {
    this.container = container;
    this.options = options;
    var w = container.clientWidth || 400;
    var h = (options.chart && options.chart.height) || container.clientHeight || 300;
    this.width = w; this.height = h;
    container.textContent = '';
    this.svg = el(null, 'svg', { xmlns: SVG, width: w, height: h, 'class': 'vx-chart', viewBox: '0 0 ' + w + ' ' + h });
    container.appendChild(this.svg);
    var bg = (options.chart && options.chart.backgroundColor) || '#FFFFFF';
    el(this.svg, 'rect', { x: 0, y: 0, width: w, height: h, fill: bg });
    this.series = [];
    var list = options.series || [];
    for (var i = 0; i < list.length; i++) {
      if (!list[i]) continue;  // a hole in the list
      var s = merge({}, list[i]);
      s.type = s.type || (options.chart && options.chart.type) || 'line';
      s.index = this.series.length;
      this.series.push(s);
    }
    var type = this.series.length ? this.series[0].type : (options.chart && options.chart.type) || 'line';
    var draw = kinds[type] || (type === 'pie' ? drawPie : drawCartesian);
    draw(this);
  }

  Chart.prototype.color = function (s, i) {
    if (s.colorByPoint || s.type === 'pie') return PALETTE[i % PALETTE.length];
    return s.color || PALETTE[s.index % PALETTE.length];
  };

  Chart.prototype.tooltip = function (s, p) {
    var t = (this.options.tooltip && this.options.tooltip.pointFormat) || '{series.name}: {point.y}';
    if (s.tooltip && s.tooltip.pointFormat) t = s.tooltip.pointFormat;
    return format(t, { series: { name: s.name }, point: p });
  };

  // The legend along the bottom; returns its height.
  Chart.prototype.legend = function (items) {
    var opt = this.options.legend || {};
    if (opt.enabled === false || !items.length) return 0;
    var g = el(this.svg, 'g', { 'class': 'vx-legend' });
    var x = 10, y = this.height - 8;
    for (var i = 0; i < items.length; i++) {
      el(g, 'rect', { x: x, y: y - 9, width: 10, height: 10, fill: items[i].color, 'class': 'vx-legend-symbol' });
      var t = text(g, x + 14, y, items[i].name, opt.itemStyle, { 'class': 'vx-legend-item' });
      x += 24 + (t.getComputedTextLength ? t.getComputedTextLength() : 60);
    }
    return 22;
  };

  Chart.prototype.dataLabel = function (g, s, p, x, y, base) {
    var dl = merge(base || {}, s.dataLabels || {});
    if (!dl.enabled) return;
    var value = format(dl.format || '{point.y}', { point: p, series: { name: s.name } });
    var yy = y + (dl.y || 0);
    var a = { 'class': 'vx-data-label', 'text-anchor': dl.align === 'left' ? 'start' : 'middle' };
    if (dl.rotation) a.transform = 'rotate(' + dl.rotation + ' ' + x + ' ' + yy + ')';
    text(g, x, yy, value, dl.style, a);
  };

  function drawCartesian(chart) {
    var o = chart.options, xa = o.xAxis || {}, ya = o.yAxis || {};
    var cats = xa.categories || [];
    var horizontal = false, n = 0, lo = Infinity, hi = -Infinity, i, j;
    chart.series.forEach(function (s) {
      if (s.type === 'bar') horizontal = true;
      var d = s.data || [];
      n = Math.max(n, d.length);
      for (var k = 0; k < d.length; k++) {
        var v = pointOf(d[k], k, cats).y;
        if (isFinite(v)) { lo = Math.min(lo, v); hi = Math.max(hi, v); }
      }
    });
    n = Math.max(n, cats.length);
    if (!isFinite(lo)) { lo = 0; hi = 1; }
    if (typeof ya.min === 'number') lo = ya.min; else lo = Math.min(lo, 0);
    if (typeof ya.max === 'number') hi = ya.max;
    if (hi <= lo) hi = lo + 1;
    var step = niceStep(hi - lo, 5);
    if (typeof ya.min !== 'number') lo = Math.floor(lo / step) * step;
    if (typeof ya.max !== 'number') hi = Math.ceil(hi / step) * step;

    var legendH = chart.legend(chart.series.map(function (s) {
      return { name: s.name, color: chart.color(s, 0) };
    }));
    var plot = { left: 60, top: 16, right: chart.width - 12, bottom: chart.height - 34 - legendH };
    if (horizontal) plot.left = 90;
    if (ya.title && ya.title.text) plot.left += 14;
    var pw = plot.right - plot.left, ph = plot.bottom - plot.top;
    if (pw < 10 || ph < 10 || n === 0) return;
    var vlen = horizontal ? pw : ph;
    var valuePos = function (v) {
      var f = (v - lo) / (hi - lo);
      return horizontal ? plot.left + f * vlen : plot.bottom - f * vlen;
    };
    var slot = (horizontal ? ph : pw) / n;
    var mid = function (k) { return horizontal ? plot.top + (k + 0.5) * slot : plot.left + (k + 0.5) * slot; };

    var axes = el(chart.svg, 'g', { 'class': 'vx-axes' });
    var labelFmt = ya.labels && typeof ya.labels.formatter === 'function' ? ya.labels.formatter : null;
    for (var v = lo; v <= hi + step / 2; v += step) {
      var p = valuePos(v);
      if (horizontal) el(axes, 'line', { x1: p, y1: plot.top, x2: p, y2: plot.bottom, stroke: '#E6E6E6' });
      else el(axes, 'line', { x1: plot.left, y1: p, x2: plot.right, y2: p, stroke: '#E6E6E6' });
      var label = labelFmt ? labelFmt.call({ value: v, axis: ya }) : numberFormat(v, -1);
      if (horizontal) text(axes, p, plot.bottom + 14, label, ya.labels && ya.labels.style, { 'text-anchor': 'middle', 'class': 'vx-axis-label' });
      else text(axes, plot.left - 6, p + 4, label, ya.labels && ya.labels.style, { 'text-anchor': 'end', 'class': 'vx-axis-label' });
    }
    if (ya.title && ya.title.text) {
      var tx = 12, ty = (plot.top + plot.bottom) / 2;
      text(axes, tx, ty, ya.title.text, null, { 'text-anchor': 'middle', transform: 'rotate(-90 ' + tx + ' ' + ty + ')', 'class': 'vx-axis-title' });
    }
    for (i = 0; i < cats.length && i < n; i++) {
      if (horizontal) text(axes, plot.left - 6, mid(i) + 4, cats[i], null, { 'text-anchor': 'end', 'class': 'vx-category' });
      else text(axes, mid(i), plot.bottom + 16, cats[i], null, { 'text-anchor': 'middle', 'class': 'vx-category' });
    }

    var bars = chart.series.filter(function (s) { return s.type === 'column' || s.type === 'bar'; });
    var zero = valuePos(Math.min(Math.max(0, lo), hi));
    chart.series.forEach(function (s) {
      var g = el(chart.svg, 'g', { 'class': 'vx-series vx-series-' + s.type });
      var d = s.data || [], pts = [];
      for (j = 0; j < d.length; j++) {
        var pt = pointOf(d[j], j, cats);
        pt.category = pt.name;
        var vp = valuePos(pt.y);
        pts.push({ p: pt, x: horizontal ? vp : mid(j), y: horizontal ? mid(j) : vp, k: j });
      }
      if (s.type === 'column' || s.type === 'bar') {
        var bw = slot * 0.7 / Math.max(1, bars.length), bi = bars.indexOf(s);
        pts.forEach(function (q) {
          var a = (horizontal ? q.y : q.x) - slot * 0.35 + bi * bw;
          var v0 = Math.min(zero, horizontal ? q.x : q.y), v1 = Math.max(zero, horizontal ? q.x : q.y);
          var r = horizontal ? el(g, 'rect', { x: v0, y: a, width: Math.max(1, v1 - v0), height: bw })
                             : el(g, 'rect', { x: a, y: v0, width: bw, height: Math.max(1, v1 - v0) });
          r.setAttribute('fill', chart.color(s, q.k));
          r.setAttribute('class', 'vx-point');
          tip(r, chart.tooltip(s, q.p));
          if (horizontal) chart.dataLabel(g, s, q.p, v1 + 4, a + bw / 2 + 4, null);
          else chart.dataLabel(g, s, q.p, a, v0 - 2, null);
        });
        return;
      }
      var color = chart.color(s, 0);
      var line = pts.map(function (q, k) { return (k ? 'L' : 'M') + q.x + ' ' + q.y; }).join(' ');
      if (s.type === 'area' && pts.length) {
        el(g, 'path', { d: line + ' L' + pts[pts.length - 1].x + ' ' + zero + ' L' + pts[0].x + ' ' + zero + ' Z',
          fill: color, 'fill-opacity': 0.6, 'class': 'vx-area' });
      }
      if (s.type === 'line' || s.type === 'area' || s.type === 'spline') {
        el(g, 'path', { d: line, fill: 'none', stroke: color, 'stroke-width': 2, 'class': 'vx-line' });
      }
      pts.forEach(function (q) {
        var c = el(g, 'circle', { cx: q.x, cy: q.y, r: 4, fill: chart.color(s, q.k), 'class': 'vx-point' });
        tip(c, chart.tooltip(s, q.p));
        chart.dataLabel(g, s, q.p, q.x, q.y - 6, null);
      });
    });
  }

  function percentOf(value, total) {
    if (typeof value === 'string' && /%$/.test(value)) return parseFloat(value) / 100 * total;
    return Number(value);
  }

  function drawPie(chart) {
    var pieOpt = (chart.options.plotOptions && chart.options.plotOptions.pie) || {};
    var items = [];
    chart.series.forEach(function (s) {
      (s.data || []).forEach(function (d, i) { items.push({ name: pointOf(d, i).name, color: chart.color(s, i) }); });
    });
    var showLegend = chart.series.some(function (s) { return s.showInLegend; }) || pieOpt.showInLegend;
    var legendH = showLegend ? chart.legend(items) : 0;
    var plot = { left: 10, top: 10, width: chart.width - 20, height: chart.height - 20 - legendH };
    chart.series.forEach(function (s) {
      var g = el(chart.svg, 'g', { 'class': 'vx-series vx-series-pie' });
      var center = s.center || ['50%', '50%'];
      var cx = plot.left + percentOf(center[0], plot.width), cy = plot.top + percentOf(center[1], plot.height);
      var size = percentOf(s.size || '75%', Math.min(plot.width, plot.height));
      var r = Math.max(4, size / 2 - 24);
      var points = (s.data || []).map(function (d, i) { return pointOf(d, i); });
      var total = points.reduce(function (a, p) { return a + (p.y > 0 ? p.y : 0); }, 0);
      var angle = -Math.PI / 2;
      points.forEach(function (p, i) {
        p.percentage = total > 0 ? Math.max(0, p.y) / total * 100 : 0;
        var sweep = total > 0 ? Math.max(0, p.y) / total * 2 * Math.PI : 0;
        var a0 = angle, a1 = angle + sweep, m = (a0 + a1) / 2;
        var off = p.sliced ? 6 : 0, ox = cx + off * Math.cos(m), oy = cy + off * Math.sin(m);
        var large = sweep > Math.PI ? 1 : 0;
        var path = sweep >= 2 * Math.PI - 1e-9 ?
          'M' + (ox - r) + ' ' + oy + ' A' + r + ' ' + r + ' 0 1 1 ' + (ox + r) + ' ' + oy + ' A' + r + ' ' + r + ' 0 1 1 ' + (ox - r) + ' ' + oy + ' Z' :
          'M' + ox + ' ' + oy + ' L' + (ox + r * Math.cos(a0)) + ' ' + (oy + r * Math.sin(a0)) +
          ' A' + r + ' ' + r + ' 0 ' + large + ' 1 ' + (ox + r * Math.cos(a1)) + ' ' + (oy + r * Math.sin(a1)) + ' Z';
        var slice = el(g, 'path', { d: path, fill: chart.color(s, i), stroke: '#FFFFFF', 'class': 'vx-point vx-slice' });
        tip(slice, chart.tooltip(s, p));
        chart.dataLabel(g, s, p, ox + (r + 12) * Math.cos(m), oy + (r + 12) * Math.sin(m) + 4,
          merge({ enabled: true, format: '{point.name}: {point.percentage:.1f} %' }, pieOpt.dataLabels || {}));
        angle = a1;
      });
    });
  }

  root.Highcharts = {
    setOptions: function (o) { if (o && o.lang) lang = merge(lang, o.lang); },
    numberFormat: numberFormat,
    format: format,
    chart: function (container, options) {
      var node = typeof container === 'string' ? document.getElementById(container) : container;
      if (!node) return null;
      return new Chart(node, options || {});
    },
    // Used by highcharts-more.js to add kinds of charts.
    _kinds: kinds,
    _svg: { el: el, text: text, tip: tip, niceStep: niceStep, merge: merge }
  };
})(window);
