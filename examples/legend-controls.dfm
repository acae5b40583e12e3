object LegendControlsForm: TForm
  Width = 640
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 420
    Height = 360
    BevelOuter = bvLowered
    Header.Text = 'Orders by region'
    Header.Font.Size = 12
    Footer.Visible = False
    Legend.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 9
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.Title.Text = 'Quarter'
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 80
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Orders'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object North: TPXAreaChart
    Panel = ChartPanel1
    Caption = 'North'
    Color = $00C86E3C
    Options = [coShowInLegend, coScalePen, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 1.0
        Y = 42.0
      end
      item
        X = 2.0
        Y = 48.0
      end
      item
        X = 3.0
        Y = 55.0
      end
      item
        X = 4.0
        Y = 51.0
      end
      item
        X = 5.0
        Y = 58.0
      end
      item
        X = 6.0
        Y = 63.0
      end
      item
        X = 7.0
        Y = 60.0
      end
      item
        X = 8.0
        Y = 67.0
      end>
  end
  object South: TPXLineChart
    Panel = ChartPanel1
    Caption = 'South'
    Color = $001478E6
    Options = [coShowInLegend, coScalePen, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        X = 1.0
        Y = 30.0
      end
      item
        X = 2.0
        Y = 27.0
      end
      item
        X = 3.0
        Y = 35.0
      end
      item
        X = 4.0
        Y = 38.0
      end
      item
        X = 5.0
        Y = 33.0
      end
      item
        X = 6.0
        Y = 41.0
      end
      item
        X = 7.0
        Y = 44.0
      end
      item
        X = 8.0
        Y = 40.0
      end>
  end
  object West: TPXPointChart
    Panel = ChartPanel1
    Caption = 'West'
    Color = $003CA028
    FixedSizePoints = True
    LineChartElements = []
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    PointsInfo.Height = 11
    PointsInfo.Width = 11
    PointsInfo.Style = ssEllipse
    Values = <
      item
        X = 1.0
        Y = 18.0
      end
      item
        X = 2.0
        Y = 22.0
      end
      item
        X = 3.0
        Y = 15.0
      end
      item
        X = 4.0
        Y = 20.0
      end
      item
        X = 5.0
        Y = 26.0
      end
      item
        X = 6.0
        Y = 24.0
      end
      item
        X = 7.0
        Y = 29.0
      end
      item
        X = 8.0
        Y = 33.0
      end>
  end
  object LegendBox1: TPXChartLegendBox
    Left = 430
    Top = 30
    Width = 200
    Height = 60
    Panel = ChartPanel1
  end
  object LegendListBox1: TPXLegendListBox
    Left = 430
    Top = 110
    Width = 200
    Height = 60
    Options = [lgoChartGlyph]
    Panel = ChartPanel1
  end
end
