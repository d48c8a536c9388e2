/* Quelvo ERP: common script of the dashboard tiles' web pages. The pages keep working without it. */
(function () {
  'use strict';
  // Tiles are small: no scroll bars on the page.
  document.addEventListener('DOMContentLoaded', function () {
    document.documentElement.style.overflow = 'hidden';
  });
})();
