# A Wine prefix of the check's own (sourced), copied from the untouched twin
# of $WINEPREFIX that the wine_prefix fixture makes with it: the checks that
# run in the prefix itself meanwhile leave files there that come and go.

# own_prefix DIR: WINEPREFIX is DIR from now on, WINEPREFIX_BASE the twin.
own_prefix() {
  export WINEPREFIX_BASE=$WINEPREFIX.pristine WINEPREFIX=$1
}

# copy_prefix: the twin copied to $WINEPREFIX, its big files linked and its
# registry and profile files copied, since Wine rewrites those.
copy_prefix() {
  cp -al "$WINEPREFIX_BASE" "$WINEPREFIX"
  local file
  for file in "$WINEPREFIX"/*.reg "$WINEPREFIX"/drive_c/windows/*.ini; do
    if [ -f "$file" ]; then cp --remove-destination "$WINEPREFIX_BASE/${file#"$WINEPREFIX"/}" "$file"; fi
  done
}
