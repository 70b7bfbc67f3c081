"""The store stand-in's product list: the three premium-currency packs the game sells, with the
title, description and price text the store shows on its payment sheet."""

import plistlib

RESOURCE = "store_products.plist"

# (identifier, units) of each pack; the prices are the shop's own labels.
PACKS = [
    ("com.tolvenark.pellquist.zell1", 15, "$0.99"),
    ("com.tolvenark.pellquist.zell2", 80, "$4.99"),
    ("com.tolvenark.pellquist.zell3", 200, "$9.99"),
]


def products_plist():
    """The root dictionary's "Products" array: one dictionary per pack with "identifier",
    "title", "description" and "price"."""
    products = [{"identifier": identifier,
                 "title": "%d Zell" % units,
                 "description": "A pack of %d Zell, the premium currency." % units,
                 "price": price}
                for identifier, units, price in PACKS]
    return plistlib.dumps({"Products": products}, fmt=plistlib.FMT_XML, sort_keys=True)
