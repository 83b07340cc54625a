REM	Tabs and spaces before statements are dropped
	  	 STOP
